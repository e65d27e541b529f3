/*
 * Checks how home's entrances show content that is not on the device yet. The first test puts a
 * staged preparation behind the factory before home is built, then steers it through variables
 * that the fixture owns and announces the change with its signal. The second asks the real
 * preparation directly, changing the switch between questions.
 */
#include "app/popups/toast.h"
#include "framework/utility/ugui_util.h"
#include "home/popups_fixture.h"
#include "home/screen/home_resource_entries.h"
#include "platform/ab/ab_test_manager.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

using Id = E_HomeActivityResourceEntryId;
using State = ActivityResourcePreparationState;

// Content that the test says is there or not.
class StagedPreparation : public I_ActivityResourcePreparation {
 public:
  // Holds references, so a state the test sets later is seen at the next GetState; both variables
  // must outlive this object.
  explicit StagedPreparation(State& state, int& requests) : state_(state), requests_(requests) {}
  State GetState(Id id) override { return id == Id::LuckySpin ? state_ : State::Ready; }
  bool IsActivityOpen(Id) override { return true; }
  bool ShouldShowEntry(Id) override { return true; }
  // The comparison adds 1 for the spin and 0 for other entrances.
  void RequestPriority(Id id) override { requests_ += id == Id::LuckySpin; }

 private:
  State& state_;
  int& requests_;
};

class HomeResourceEntryTest : public test::PopupsFixture {
 protected:
  // The factory is static and its lambda captures the fixture, so it is emptied before the fixture
  // goes.
  ~HomeResourceEntryTest() override { ActivityResourcePreparation::Factory() = nullptr; }
  static Node* Entrance(std::string_view part = {}) {
    // Null when the entrance is not found, which the next line returns instead of searching inside
    // it.
    Node* spin = UGUIUtil::FindDeepChild(Panel(UIStringConfig::MAIN_UI)->GetNode(), "LuckySpin").Get();
    return part.empty() || !spin ? spin : spin->FindDeep(part);
  }
  StagedPreparation* preparation = nullptr;
  State state = State::Downloading;
  int requests = 0;
};

TEST_F(HomeResourceEntryTest, AMissingSpinMarksItsEntranceUntilItsContentIsReady) {
  ActivityResourcePreparation::Factory() = [this] {
    auto made = std::make_unique<StagedPreparation>(state, requests);
    // Ownership leaves with the return; this raw pointer is good only while the receiver keeps the
    // object.
    preparation = made.get();
    return made;
  };
  Play(
      R"(host {"notifications": "deny", "ab": {"colletc_switch_3": 0, "piggy_switch_1": 0, "race_switch_1": 0}})");
  Play("level 25\n until MainUI/Btn_Level\n gone LoadingCanvas\n wait 1.5");
  EXPECT_TRUE(Shows(Entrance()));
  EXPECT_TRUE(Shows(Entrance("Download")));
  EXPECT_FALSE(Shows(Entrance("Icon_RedDots")));
  EXPECT_FALSE(Shows(Entrance("Text_Time")));

  // A tap asks for the download and says so, and opens nothing.
  Play("tap LuckySpin\n until TOAST/Text\n wait 0.5");
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(IsOpen(UIStringConfig::LUCKY_SPIN_UI));

  // Ready: the entrance is exactly as its feature draws it.
  state = State::Ready;
  // Assigning the variable notifies nobody, so the signal is sent by hand.
  preparation->StateChanged.Emit(Id::None);
  EXPECT_FALSE(Shows(Entrance("Download")));
  EXPECT_FALSE(Shows(Entrance(HomeActivityResourceEntryController::ClickBlockerName)));
  EXPECT_TRUE(Shows(Entrance("Icon_RedDots")));
  EXPECT_TRUE(Shows(Entrance("Text_Time")));
  Play("tap LuckySpin\n until LuckySpinUI/Btn_Green");
}

// The collect event's entrance is marked only while its switch is on; the spin's always may be.
TEST_F(HomeResourceEntryTest, TheCollectEntranceIsOpenExactlyWhileItsSwitchIsOn) {
  Play(R"(host {"notifications": "deny", "ab": {"colletc_switch_3": 0}})");
  Play("level 25\n until MainUI/Btn_Level");
  HotUpdateActivityResourcePreparation preparation;
  // Covers both sides of the open range: 1 and 2 open the event, 0 and 3 close it.
  for (const int value : {0, 1, 2, 3}) {
    AbTestManager::Data()->colletc_switch_3 = value;
    EXPECT_EQ(preparation.IsActivityOpen(Id::CollectHat), value == 1 || value == 2) << value;
    EXPECT_EQ(preparation.ShouldShowEntry(Id::CollectHat), value == 1 || value == 2) << value;
    EXPECT_TRUE(preparation.IsActivityOpen(Id::LuckySpin)) << value;
  }
}

}  // namespace
}  // namespace purlwick
