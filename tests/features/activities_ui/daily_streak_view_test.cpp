#include "features/activities/ui/daily_streak_view.h"
#include "engine/ui/label.h"
#include "features/activities/model/daily_streak_data.h"
#include "home/popups_fixture.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

class DailyStreakViewTest : public test::PopupsFixture {
 protected:
  // Wins the level, up to the moment the board is done and the win's settlements begin.
  void WinLevel() {
    UntilPlayable();
    std::string error;
    ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;
  }
  static DailyStreakUIView* View() { return Panel<DailyStreakUIView>(UIStringConfig::DAILY_STREAK); }
  static DailyStreakDataManager& Streak() { return DailyStreakDataManager::Instance(); }
  static std::string Text(std::string_view name) { return View()->Find<Label>(name)->Text(); }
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

}  // namespace
}  // namespace purlwick
