#include "features/activities/ui/daily_streak_view.h"

#include "base/format.h"
#include "engine/ui/label.h"
#include "features/activities/model/daily_streak_data.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "home/popups_fixture.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

class DailyStreakViewTest : public test::PopupsFixture {
 protected:
  DailyStreakViewTest() { FixedSwitches::Current().IsOpenDailyStreak = true; }
  // Wins the level, up to the moment the board is done and the win's settlements begin.
  void WinLevel() {
    UntilPlayable();
    std::string error;
    ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;
  }
  static DailyStreakUIView* View() { return Panel<DailyStreakUIView>(UIStringConfig::DAILY_STREAK); }
  static DailyStreakDataManager& Streak() { return DailyStreakDataManager::Instance(); }
  static std::string Text(std::string_view name) { return View()->Find<Label>(name)->Text(); }

  // Home, three days after the last win of a streak of five.
  void StartWithABrokenStreak() {
    Play(
        R"(host {"notifications": "deny", "ab": {"colletc_switch_3": 0, "piggy_switch_1": 0, "race_switch_1": 0}, "ads": {"rewarded": "completed", "seconds": 0}})");
    Play("level 25");
    driver.WhenSavesLoaded([] {
      DailyStreakData& data = Streak().Data();
      data.curStreak = 5;
      data.openLevel = 11;
      data.lastWinTime = TimeUtility::LocalTimeStamp() - 3 * 86400;
    });
    Play("until DAILY_STREAK_TIP/ButtonContinue 60\n wait 1");
  }
};

TEST_F(DailyStreakViewTest, TheFirstWinOfADayOpensThePanelOnceAndCountsUp) {
  Enter(12);
  WinLevel();
  WaitFor<DailyStreakUIView>(UIStringConfig::DAILY_STREAK);
  EXPECT_EQ(Streak().CurStreak(), 1);
  // The count slides from the day before to today's, and today's fire lights.
  EXPECT_EQ(Text("TextNumber"), "0");
  EXPECT_EQ(Text("TextNumberAnim"), "1");
  EXPECT_EQ(Text("TittleTmp"), "Win a level every day to grow your streak!");
  EXPECT_FALSE(Shows(View()->Find("BtnClose").Get()));
  Play("wait 3.2");
  EXPECT_TRUE(Shows(View()->Find("ProgressNode1")->FindDeep("FireImg")));
  EXPECT_FALSE(Shows(View()->Find("ProgressNode2")->FindDeep("FireImg")));
  Play("wait 0.6\n tap KeepGoingBtn\n gone DailyStrake\n until LevelComplete");

  // A second win on the same day counts nothing and opens nothing: the win flow goes straight on.
  DailyStreakUILogic& logic = *LogicManager::Find<DailyStreakUILogic>();
  logic.OnGameComplete();
  bool went_on = false;
  logic.OpenUI(DailyStreakOpenSrc::Game, [&went_on] { went_on = true; }, nullptr);
  EXPECT_TRUE(went_on);
  Play("wait 0.5");
  EXPECT_FALSE(IsOpen(UIStringConfig::DAILY_STREAK));
  EXPECT_EQ(Streak().CurStreak(), 1);
}

// Shown on its own, without a day just counted (as the debug tools or a script may), the panel has no day
// arriving: it opens as from home, with the count as it stands, and its button closes it.
TEST_F(DailyStreakViewTest, ShownWithoutACountedDayThePanelOpensWithNothingArriving) {
  Play(
      R"(host {"notifications": "deny", "ab": {"colletc_switch_3": 0, "piggy_switch_1": 0, "race_switch_1": 0}})");
  Play("level 25\n until MainUI/Btn_Level 60\n gone LoadingCanvas");
  driver.Until("the idle home", [] { return !TaskLinkManager::Instance().HasTask(); });
  ASSERT_EQ(Streak().CurStreak(), 0);
  Play("open DailyStrake\n until DailyStrake/KeepGoingBtn\n wait 1");
  EXPECT_EQ(Text("TextNumber"), "0");
  for (int day = 1; day <= 7; ++day)
    EXPECT_FALSE(Shows(View()->Find(Format("ProgressNode{0}", day))->FindDeep("FireImg"))) << day;
  Play("tap KeepGoingBtn\n gone DailyStrake");
}

TEST_F(DailyStreakViewTest, TheAdKeepsABrokenStreakAndOpensThePanelOnIt) {
  StartWithABrokenStreak();
  EXPECT_TRUE(Streak().HasProtectPopup());
  Play(
      "expect-text DAILY_STREAK_TIP/TextDayNum 5\n tap ButtonContinue\n until DAILY_STREAK_TIP2/BtnConfirm\n "
      "wait 1");
  Play("expect-text DAILY_STREAK_TIP2/TextDayNum 5\n tap BtnConfirm");
  WaitFor<DailyStreakUIView>(UIStringConfig::DAILY_STREAK);
  EXPECT_EQ(Streak().CurStreak(), 5);
  EXPECT_FALSE(Streak().HasProtectPopup());
  EXPECT_EQ(Text("TittleTmp"), "Streak saved! Keep it burning!");
  Play("wait 1\n tap BtnClose\n gone DailyStrake");
  driver.Until("the end of the chain", [] { return !TaskLinkManager::Instance().HasTask(); });
}

TEST_F(DailyStreakViewTest, ClosingTheOfferLosesTheStreak) {
  StartWithABrokenStreak();
  Play(
      "tap ButtonContinue\n until DAILY_STREAK_TIP2/BtnClose\n wait 1\n tap DAILY_STREAK_TIP2/BtnClose\n "
      "gone DAILY_STREAK_TIP2");
  EXPECT_EQ(Streak().CurStreak(), 0);
  driver.Until("the end of the chain", [] { return !TaskLinkManager::Instance().HasTask(); });
  EXPECT_FALSE(IsOpen(UIStringConfig::DAILY_STREAK));
}

}  // namespace
}  // namespace purlwick
