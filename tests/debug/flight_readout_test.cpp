// The race read-out's racer lines: the progress a racer will show once its pending steps count, and the
// time to its next step.
#include <gtest/gtest.h>

#include "debug/overlays/common_debug_overlay.h"
#include "features/events/race/model/race_data.h"

namespace purlwick {
namespace {

// Runs a table of racers through the two read-out functions, which work from the time since the
// racer's last step. The progress is worked out first and then handed to the text function, which
// needs it to tell a finished racer from one still under way.
TEST(FlightReadoutTest, ARacerCountsItsPendingStepsUpToTheEndAndTheGoal) {
  struct Case {
    const char* what;
    int progress;
    int interval;
    int64_t last_step;
    int64_t now;
    int64_t end;
    int goal;
    int shown;
    const char* next;
  };
  const Case cases[] = {
      {"no interval: the saved progress", 2, 0, 1000, 1500, 5000, 5, 2, "未开始"},
      {"not armed yet", 2, 60, 0, 1500, 5000, 5, 2, "未开始"},
      {"two steps due, 50 s to the third", 1, 60, 1000, 1130, 5000, 5, 3, "50s"},
      {"the clock before the last step", 1, 60, 1000, 900, 5000, 5, 1, "60s"},
      {"past the end the steps stop at the end time", 0, 100, 1000, 9000, 1250, 9, 2, "活动已结束"},
      {"capped at the goal", 4, 10, 1000, 1100, 5000, 5, 5, "已完成"},
      {"no goal: no cap", 4, 10, 1000, 1100, 5000, 0, 14, "10s"},
  };
  for (const Case& c : cases) {
    PlayerData bot;
    bot.progress = c.progress;
    bot.botAutoAddSeconds = c.interval;
    bot.botLastAddTime = c.last_step;
    // In the row past the end, the clock of 9000 is cut to 1250, so 250 seconds hold two whole
    // steps of 100 and 0 becomes 2.
    const int shown = CommonDebugOverlay::GetFlightBotDisplayProgress(bot, c.now, c.end, c.goal);
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(CommonDebugOverlay::GetFlightBotNextProgressText(bot, c.now, c.end, c.goal, shown), c.next)
        << c.what;
  }
}

}  // namespace
}  // namespace purlwick
