// The cup's home entrance logs each state its next-period flow waits in once, and each home panel logs its
// own: a state the home before it ended in is logged again.
#include <gtest/gtest.h>

#include "base/debug_utility.h"
#include "features/events/cup/model/cup_hooks.h"
#include "features/events/cup/ui/cup_home.h"

namespace purlwick {
namespace {

int LoggedWaits() {
  int count = 0;
  for (const DebugLogEntry& entry : DebugUtility::GetBufferedLogs())
    if (entry.Tag == "FennowCupEntrance" && entry.Message.find("跳过周期任务") != std::string::npos) ++count;
  return count;
}

TEST(CupEntranceLogTest, EachHomeLogsTheStateItWaitsIn) {
  DebugUtility::ConfigureBufferedLogCapture(true, true);
  CupHooks::Current().isHomeOpen = [] { return false; };
  FennowCupEntrance::OnShow();
  EXPECT_FALSE(FennowCupEntrance::TryStartNextPeriodFlow());
  EXPECT_FALSE(FennowCupEntrance::TryStartNextPeriodFlow());
  EXPECT_EQ(LoggedWaits(), 1);
  // The next home panel.
  FennowCupEntrance::OnShow();
  EXPECT_FALSE(FennowCupEntrance::TryStartNextPeriodFlow());
  EXPECT_EQ(LoggedWaits(), 2);
  CupHooks::Current() = {};
  DebugUtility::ConfigureBufferedLogCapture(false, true);
}

}  // namespace
}  // namespace purlwick
