/*
 * Exercises the player's profile: the default avatar and name, changing both in the popup, and the
 * ids and picture names used for avatars. A tapped avatar is saved and announced at once, whereas
 * the name is cleaned in the field and saved when the popup is left. The tests follow a change
 * from the popup to the saves, the message listeners and the head button on home.
 */
#include <set>

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/ugui_util.h"
#include "home/popups/user_profile.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "player/user_data_manager.h"
#include "popups_fixture.h"

namespace purlwick {
namespace {

// Does not start the game itself, so a test can choose its own way in; the derived fixture goes
// straight into level 12.
class HomeProfileTest : public test::PopupsFixture {
 protected:
  UserProfileView& OpenView() {
    UserProfileEntrance::OpenView();
    return WaitFor<UserProfileView>(UIStringConfig::USER_PROFILE);
  }
  // The panel must be open and its cells built, as nothing here is checked for null. Wait for a
  // ProfileItem first.
  static Node& Cell(int id) {
    return *UGUIManager::Instance()
                .GetUIPanelItem(UIStringConfig::USER_PROFILE)
                ->Find(Format("ProfileItem_{0}", id));
  }
  static InputField& Input() { return *Panel(UIStringConfig::USER_PROFILE)->Find<InputField>("InputField"); }
};

class ProfileTest : public HomeProfileTest {
 protected:
  ProfileTest() {
    Enter(12);
    UntilPlayable();
  }
};

TEST_F(ProfileTest, AFirstStartHasAvatarOneAndADefaultNameThatClosingKeeps) {
  const UserDataManager& user = UserDataManager::Instance();
  EXPECT_EQ(user.UserHeadId(), 1);
  const std::string name = user.UserHeadName();
  ASSERT_EQ(name.size(), 10u);
  EXPECT_TRUE(name.starts_with("Player")) << name;
  // Ten characters less the six of "Player" leave four, so the number runs from 1000 to 9999.
  EXPECT_GE(std::stoi(name.substr(6)), 1000);

  OpenView();
  Play("until ProfileItem_8\n expect-text UserProfile/InputField " + name);
  EXPECT_TRUE(Shows(Cell(1).Find("Choose")));
  EXPECT_FALSE(Shows(Cell(2).Find("Choose")));
  Play("tap UserProfile/BtnClose\n gone UserProfile\n expect-saved UserModel UserHeadName " + name);
  Play("expect-event dlg_show dlg_name=profile_dlg source=homepage_scr");
}

TEST_F(HomeProfileTest, AnAvatarTakesEffectAtOnceOnTheHeadButtonAndANameIsCutToTenLetters) {
  Play("host {\"notifications\": \"deny\"}\n level 12\n until MainUI/Btn_Head\n gone LoadingCanvas\n wait 1");
  // Not while the home queue is busy.
  const auto busy = std::make_shared<TaskItemBase>(
      Owner::Forever(), "TaskBusyTest", 0, [] { return true; }, [](const TaskItemPtr&) {});
  TaskLinkManager::Instance().InsertTask(busy);
  Play("tap MainUI/Btn_Head\n wait 0.5");
  EXPECT_FALSE(IsOpen(UIStringConfig::USER_PROFILE));
  TaskLinkManager::Instance().StopAndResetQueue();

  Tracked listener;
  std::vector<int> announced;
  MessageManager::Instance().RegisterMessage(MessageIdConfig::USER_HEAD_CHANGED, listener,
                                             [&announced](int id) { announced.push_back(id); });
  Play("tap MainUI/Btn_Head\n until ProfileItem_5\n tap ProfileItem_1/Btn\n tap ProfileItem_5/Btn");
  // Avatar 1 was already worn, so tapping it announces nothing; only the change to 5 reaches the
  // listener.
  EXPECT_EQ(announced, std::vector<int>{5});
  EXPECT_TRUE(Shows(Cell(5).Find("Choose")));
  EXPECT_FALSE(Shows(Cell(1).Find("Choose")));
  Play(
      "expect-saved UserModel UserHeadId 5\n expect-event btn_click btn_name=profile_btn "
      "source=homepage_scr");
  const Ref<Image> home_head =
      UGUIUtil::FindChildImage(Panel(UIStringConfig::MAIN_UI)->Find("Btn_Head"), "ImageHead");
  // The picture may arrive some frames after the tap. The test for a set sprite keeps two empty
  // images from passing as equal.
  driver.Until("the avatar on the button", [&] {
    const Ref<Image> popup_head = Panel(UIStringConfig::USER_PROFILE)->Find<Image>("ImageHead");
    return home_head->sprite && home_head->sprite == popup_head->sprite;
  });

  Input().SetText("  abcdefghijkl\U0001F600  ");
  // The emoji is dropped and the letters are cut to ten, but the blanks around them stay while
  // editing. Saving trims them, as the next check shows.
  EXPECT_EQ(Input().Text(), "  abcdefghij  ");
  Play("tap BtnSave\n gone UserProfile\n expect-saved UserModel UserHeadName abcdefghij");
}

TEST(ProfileIdTest, ARandomOpponentNeverWearsTheExcludedAvatar) {
  std::set<int> drawn;
  for (int i = 0; i < 400; ++i) {
    const int id = UserProfileView::GetRandomProfileId(3);
    EXPECT_NE(id, 3);
    drawn.insert(id);
  }
  // With 400 draws over seven ids, each is all but certain to turn up, so the exact set can be
  // compared.
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 4, 5, 6, 7, 8}));
  // No avatar has id 9, so nothing is excluded. The set already holds seven ids and only 3 has to
  // join them.
  for (int i = 0; i < 400; ++i) drawn.insert(UserProfileView::GetRandomProfileId(9));
  EXPECT_EQ(drawn.size(), 8u);
  EXPECT_EQ(UserProfileView::GetHeadAvatarName(5), "Profile_Avatar5_5");
  EXPECT_EQ(UserProfileView::GetItemAvatarName(5), "Profile_Avatar5");
}

}  // namespace
}  // namespace purlwick
