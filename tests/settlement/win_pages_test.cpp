// The two win pages, the win screen and the alternative page of WinPage = 1, run the features' rows in one
// course, and both let a detour send the level button home.
#include "platform/ab/fixed_switches.h"
#include "settlement/win/win_screen_rows.h"
#include "settlement_fixture.h"

namespace purlwick {
namespace {

struct WinPage {
  int switch_value;
  const char* panel;

  friend void PrintTo(const WinPage& page, std::ostream* out) { *out << page.panel; }
};

class WinPagesTest : public test::SettlementFixture, public testing::WithParamInterface<WinPage> {
 protected:
  // One row in each list of the win's rows, each telling when it runs; the detour is due.
  void WatchEveryList() {
    SettlementPopupRows& rows = SettlementPopupRows::Current();
    const auto mark = [this](const char* what) {
      return [this, what](const auto&...) { ran.push_back(what); };
    };
    rows.opened.Add("WatchOpened", mark("opened"));
    rows.before_content.Add("WatchGate", [this](std::function<void()> done) {
      ran.push_back("before content");
      done();
    });
    rows.detours.Add("WatchDetour", First(),
                     {.due = [this]() -> std::optional<std::string> {
                        ran.push_back("detour due");
                        return "act_collect_btn";
                      },
                      .take = [this] { ran.push_back("detour taken"); }});
    rows.on_result.Add("WatchOnResult", mark("on result"));
    rows.before_settlement.Add("WatchPresentation",
                               [this](const WinScreenFacts&, std::function<void()> done) {
                                 ran.push_back("before settlement");
                                 done();
                               });
    rows.popups.Add("WatchPopups", mark("popups"));
    rows.tips.Add("WatchTips", mark("tips"));
    rows.leaving.Add("WatchLeaving", [this](const WinScreenFacts&) {
      ran.push_back("leaving");
      return 0.0f;
    });
  }

  std::vector<std::string> ran;
};

TEST_P(WinPagesTest, RunTheRowsInOneCourseAndTakeADueDetourHome) {
  FixedSwitches::Current().WinPage = GetParam().switch_value;
  Enter(25);
  UseThreeChests();
  // No chest, and no box on the alternative page, at this level.
  SetTable(Tables().TbLevelChestInterval, R"([{"level_start": 1, "interval": 1000}])");
  WatchEveryList();
  UntilPlayable();
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;

  const std::string button = Format("{0}/Btn_Level/Normal", GetParam().panel);
  Play(Format("until {0} 20", button));
  Play(Format(R"(expect-text {0} "Go Home")", button));
  driver.Until("the tips", [this] { return std::ranges::count(ran, "tips") == 1; });
  Play(Format("tap {0}\n until MainUI/Btn_Level 20", button));
  EXPECT_EQ(ran,
            (std::vector<std::string>{"opened", "before content", "detour due", "on result",
                                      "before settlement", "popups", "tips", "detour taken", "leaving"}));
}

INSTANTIATE_TEST_SUITE_P(, WinPagesTest,
                         testing::Values(WinPage{0, "LevelComplete"}, WinPage{1, "LevelCompleteNew"}),
                         [](const testing::TestParamInfo<WinPage>& page) {
                           return std::string(page.param.panel);
                         });

}  // namespace
}  // namespace purlwick
