/*
 * Feeds hand-picked times and progress values to the trackers behind a level's reports. Each
 * tracker keeps its own state between calls and answers with what is newly due, so the order of
 * the calls matters.
 */
#include "puzzle/page/tracking/trackers.h"

#include <gtest/gtest.h>

#include "puzzle/page/tracking/level_clock.h"

namespace purlwick::test {
namespace {

using Source = MvpConsumeVisualSource;
using Stuck = PurlwickGameStuckReport;

TEST(Trackers, MilestonesComeOnceAndNotAgainAfterASave) {
  PurlwickGameProgressTracker fresh;
  EXPECT_EQ(fresh.NotifyProgressUpdated(0.25), std::vector{25});
  // One jump may cross several milestones, and they come in rising order.
  EXPECT_EQ(fresh.NotifyProgressUpdated(0.8), (std::vector{50, 75}));
  EXPECT_TRUE(fresh.NotifyProgressUpdated(1).empty());

  // Starting at 0.6 counts 25 and 50 as done. The saved order drops x and 0 and keeps 4 and 2.
  PurlwickGameProgressTracker continued(0.6, "4,x,0,2");
  continued.RecordContainerCompleted(7);
  EXPECT_EQ(continued.GetHighestAchievedMilestonePercent(), 50);
  EXPECT_EQ(continued.NotifyProgressUpdated(0.9), std::vector{75});
  EXPECT_EQ(continued.ContainerCompleteOrder(), "4,2,7");
}

TEST(Trackers, AStuckPeriodOutlastsTheBackgroundAndEndsWithAMeal) {
  PurlwickGameStuckTracker tracker(0, 2);
  // Fourteen seconds are too few to count as stuck. The meal at 14 restarts the period, so the
  // report at 30 says 16 seconds, with the progress of the tick at 29 and not the 0.9 passed in.
  tracker.Tick(14, 0.1);
  EXPECT_FALSE(tracker.NotifySuccessfulElimination(14, Source::NormalMove));
  tracker.Tick(29, 0.2);
  tracker.NotifyInvalidMove();

  EXPECT_EQ(tracker.NotifyAppBackground(30, 0.9), (Stuck{0.2, 16, 3, StuckAfter::Quit}));
  // A piece leaving full is not the player's doing: the period goes on.
  EXPECT_FALSE(tracker.NotifySuccessfulElimination(35, Source::GoalPieceComplete));
  EXPECT_EQ(tracker.NotifySuccessfulElimination(40, Source::MagnetTool),
            (Stuck{0.2, 26, 3, StuckAfter::Booster}));
  EXPECT_FALSE(tracker.NotifyBoosterUsed(40));
  EXPECT_EQ(tracker.NotifyLevelEnding(43, 1, StuckAfter::Win), (Stuck{1, 3, 3, StuckAfter::Win}));
}

TEST(Trackers, TheClockLeavesOutStopsAndRoundsHalvesToEven) {
  Time::Reset();
  // Rounding comes before the 11 is added: 2.5 gives 2, hence 13, and 3.5 gives 4, hence 15.
  LevelClock clock(11);
  Time::BeginFrame(2.5);
  EXPECT_EQ(clock.Seconds(), 13);
  clock.SetStopped(true);
  Time::BeginFrame(30);
  clock.SetStopped(false);
  Time::BeginFrame(1);
  EXPECT_EQ(clock.Seconds(), 15);
}

}  // namespace
}  // namespace purlwick::test
