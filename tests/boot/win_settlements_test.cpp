// The settlements between a won board and the win screen, in the real game: each is awaited to its end before
// the next begins, in the order of the win's table.
#include <gtest/gtest.h>

#include "home/popups_fixture.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

class WinSettlementsTest : public test::PopupsFixture {
 protected:
  WinSettlementsTest() { FixedSwitches::Current().IsOpenDailyStreak = true; }
};

// The piggy bank's first period opens with the win at its level, which is also the day's first win: the
// bank's bar comes first, the streak's panel once it has closed, and the win screen after both.
TEST_F(WinSettlementsTest, ThePiggyBanksBarThenTheStreaksPanelThenTheWinScreen) {
  Enter(36);
  UntilPlayable();
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;
  Play("until PiggyCompelet/ContinueBtn 20\n wait 1");
  EXPECT_FALSE(IsOpen(Panels::DAILY_STREAK));
  EXPECT_FALSE(IsOpen(Panels::LEVEL_COMPLETE));

  Play("tap PiggyCompelet/ContinueBtn\n gone NOTICE/PiggyCompelet 10\n until DailyStrake/KeepGoingBtn 20");
  EXPECT_FALSE(IsOpen(Panels::LEVEL_COMPLETE));

  Play("wait 4\n tap DailyStrake/KeepGoingBtn\n gone DailyStrake 10\n until LevelComplete 20");
}

}  // namespace
}  // namespace purlwick
