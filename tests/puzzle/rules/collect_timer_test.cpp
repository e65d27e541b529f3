/*
 * Checks the countdown of a collect level, the policy that configures it, and the tracker that
 * delays a time-out until flying chips have landed. The controller is a state machine: a reset or
 * restore leaves it waiting, a drag or resume sets it running, pauses hold it, and being completed
 * or timed out is final until the next reset or restore. Ticks take time off in the running state
 * alone. Its two signals are collected by a small fixture.
 */
#include "puzzle/rules/collect_timer.h"

#include <gtest/gtest.h>

namespace purlwick {
namespace {

using Mode = CollectLevelTimerMode;
using State = CollectLevelTimerState;

// Both handlers capture this, so a Timer must stay where it was made. The connections are declared
// last and therefore go first on destruction, while the controller and the list are still alive.
struct Timer {
  Timer() {
    connections.push_back(controller.TimedOut.Connect([this] { ++timeouts; }));
    connections.push_back(controller.RemainingSecondsChanged.Connect([this](int n) { shown.push_back(n); }));
  }
  void Seconds(int n) {
    // One tick per second, not one long tick, so each change is seen; false means that no popup is
    // open.
    for (int i = 0; i < n; ++i) controller.Tick(1.0f, false);
  }
  CollectLevelTimerController controller;
  int timeouts = 0;
  std::vector<int> shown;
  std::vector<Connection> connections;
};

TEST(CollectTimerPolicyTest, TheSwitchGivesTheModeTheTableAndTheLength) {
  EXPECT_EQ(CollectLevelTimerPolicy::ResolveMode(1), Mode::PerLevelConfigured);
  EXPECT_EQ(CollectLevelTimerPolicy::ResolveMode(2), Mode::Fixed90);
  // Unknown values, negative ones included, turn the timer off.
  for (int other : {0, 3, -1}) EXPECT_EQ(CollectLevelTimerPolicy::ResolveMode(other), Mode::None);

  using Kind = CollectRewardTableKind;
  // A timed mode decides the table before the switch is looked at. Without one, switch 2 has
  // tables of its own, and the flag picks first or later.
  EXPECT_EQ(CollectLevelTimerPolicy::ResolveRewardTable(Mode::Fixed90, 1, false), Kind::TimedFirst);
  EXPECT_EQ(CollectLevelTimerPolicy::ResolveRewardTable(Mode::PerLevelConfigured, 2, true), Kind::TimedLater);
  EXPECT_EQ(CollectLevelTimerPolicy::ResolveRewardTable(Mode::None, 2, true), Kind::Switch2Later);
  EXPECT_EQ(CollectLevelTimerPolicy::ResolveRewardTable(Mode::None, 1, false), Kind::StandardFirst);

  EXPECT_TRUE(CollectLevelTimerPolicy::IsActivityOpen(2, CollectRuntimePlatform::Android));
  // Switch 0 closes the activity on Android but not on iOS.
  EXPECT_FALSE(CollectLevelTimerPolicy::IsActivityOpen(0, CollectRuntimePlatform::Android));
  EXPECT_TRUE(CollectLevelTimerPolicy::IsActivityOpen(0, CollectRuntimePlatform::Ios));

  EXPECT_EQ(CollectLevelTimerPolicy::ResolveDurationSeconds(Mode::Fixed90, 140), 90);
  EXPECT_EQ(CollectLevelTimerPolicy::ResolveDurationSeconds(Mode::PerLevelConfigured, 140), 140);
  // A level without a length of its own gets 100 seconds. The fixed mode ignores the level's
  // length, and no mode gives 0.
  EXPECT_EQ(CollectLevelTimerPolicy::ResolveDurationSeconds(Mode::PerLevelConfigured, 0), 100);
  EXPECT_EQ(CollectLevelTimerPolicy::ResolveDurationSeconds(Mode::None, 140), 0);

  MvpLevelConfig config;
  // A stale time-out mark must not survive a new period.
  config.collectTimerTimedOut = true;
  CollectLevelTimerPolicy::ApplyPeriodTimerToLevel(&config, Mode::Fixed90, 0, 75);
  EXPECT_EQ(config.collectTimerMode, 2);
  EXPECT_EQ(config.collectTimerRemainingSeconds, 75);
  EXPECT_FALSE(config.collectTimerTimedOut);
  CollectLevelTimerPolicy::ApplyPeriodTimerToLevel(&config, Mode::None, 140);
  EXPECT_EQ(config.collectTimerTotalSeconds, 0);
  // A null level has to be tolerated.
  CollectLevelTimerPolicy::ApplyPeriodTimerToLevel(nullptr, Mode::Fixed90, 0);
}

TEST(CollectTimerTest, NinetySecondsRunFromTheFirstDragAndTimeOutOnce) {
  Timer t;
  t.controller.ResetForNewLevel(Mode::Fixed90, 90);
  EXPECT_EQ(t.controller.State, State::WaitingForFirstInput);
  // The reset itself announces the starting value, before any tick.
  EXPECT_EQ(t.shown, std::vector<int>{90});
  // Boosters, ads and the background leave a countdown that never started waiting.
  t.controller.NotifyToolUseStarted();
  t.controller.NotifyRewardedAdStarted();
  t.controller.NotifyApplicationBackgrounded();
  t.Seconds(30);
  EXPECT_EQ(t.controller.RemainingSeconds, 90);
  t.controller.NotifyValidDragStarted();
  EXPECT_EQ(t.controller.State, State::Running);
  t.Seconds(89);
  EXPECT_EQ(t.controller.RemainingSeconds, 1);
  EXPECT_EQ(t.timeouts, 0);
  // The first of these five ticks ends the countdown; the other four must neither raise the signal
  // again nor go below 0.
  t.Seconds(5);
  EXPECT_EQ(t.timeouts, 1);
  EXPECT_EQ(t.controller.State, State::TimedOut);
  EXPECT_EQ(t.shown.back(), 0);
  // Neither a drag nor a resume may leave the timed-out state.
  t.controller.NotifyValidDragStarted();
  t.controller.ResumeIfStarted();
  EXPECT_EQ(t.controller.State, State::TimedOut);
}

TEST(CollectTimerTest, ALongFrameTakesWholeSecondsAndKeepsTheFraction) {
  Timer t;
  t.controller.ResetForNewLevel(Mode::Fixed90, 90);
  t.controller.NotifyValidDragStarted();
  t.controller.Tick(2.5f, false);
  // Two whole seconds come off and 0.5 is kept, which the later half second completes, taking 88
  // to 87.
  EXPECT_EQ(t.controller.RemainingSeconds, 88);
  t.controller.Tick(0.25f, true);  // a popup is open: nothing gathers
  t.controller.Tick(0.5f, false);
  EXPECT_EQ(t.controller.RemainingSeconds, 87);
  // Zero and negative frames change nothing, so time cannot be given back.
  t.controller.Tick(0, false);
  t.controller.Tick(-3, false);
  EXPECT_EQ(t.controller.RemainingSeconds, 87);
}

TEST(CollectTimerTest, PausesResumeWhereTheyStopped) {
  Timer t;
  t.controller.ResetForNewLevel(Mode::Fixed90, 90);
  t.controller.NotifyValidDragStarted();
  t.Seconds(10);

  // The background: a minute away, and the first frame back (which spans it) is dropped.
  t.controller.NotifyApplicationBackgrounded();
  EXPECT_EQ(t.controller.State, State::Paused);
  t.controller.NotifyApplicationForegrounded();
  EXPECT_EQ(t.controller.State, State::Running);
  t.controller.Tick(60, false);
  EXPECT_EQ(t.controller.RemainingSeconds, 80);

  // A rewarded ad: paused while it plays, then waiting for a drag.
  t.controller.NotifyRewardedAdStarted();
  t.Seconds(30);
  // The end of an ad does not restart the countdown by itself, unlike the return from the
  // background; the player first has to drag, so the 30 ticks below cost nothing.
  t.controller.NotifyRewardedAdEnded();
  EXPECT_EQ(t.controller.State, State::WaitingForResumeInput);
  t.Seconds(30);
  EXPECT_EQ(t.controller.RemainingSeconds, 80);
  t.controller.NotifyValidDragStarted();
  t.Seconds(1);
  EXPECT_EQ(t.controller.RemainingSeconds, 79);

  // A booster: paused until its use ends; a drag meanwhile keeps it paused.
  t.controller.NotifyToolUseStarted();
  t.Seconds(5);
  t.controller.NotifyValidDragStarted();
  EXPECT_EQ(t.controller.State, State::Paused) << "a drag during a booster's use keeps the pause";
  t.controller.NotifyToolUseEnded();
  t.controller.NotifyRewardedAdStarted();
  t.controller.NotifyToolUseStarted();  // only a running countdown takes a booster's pause
  // The booster reported during the ad left no pause of its own behind, so one resume is enough.
  t.controller.ResumeIfStarted();
  EXPECT_EQ(t.controller.State, State::Running);
  EXPECT_EQ(t.controller.RemainingSeconds, 79);
}

TEST(CollectTimerTest, EndingAPauseNeverRevivesAWonOrTimedOutCountdown) {
  Timer t;
  t.controller.ResetForNewLevel(Mode::Fixed90, 90);
  t.controller.NotifyValidDragStarted();
  // Two pauses overlap here when the level is won. Each of their ends would normally resume the
  // countdown, but the win has to hold.
  t.controller.NotifyToolUseStarted();
  t.controller.NotifyApplicationBackgrounded();
  t.controller.MarkCompleted();
  t.controller.NotifyToolUseEnded();
  t.controller.NotifyApplicationForegrounded();
  t.controller.RefreshActiveState();
  EXPECT_EQ(t.controller.State, State::Completed);
  t.Seconds(5);
  EXPECT_EQ(t.controller.RemainingSeconds, 90);

  t.controller.ResetForNewLevel(Mode::None, 90);
  EXPECT_EQ(t.controller.State, State::Disabled);
  // A disabled countdown has nothing to complete and stays disabled.
  t.controller.MarkCompleted();
  EXPECT_EQ(t.controller.State, State::Disabled);
}

TEST(CollectTimerTest, ASavedCountdownResumesWithItsSeconds) {
  Timer t;
  // The arguments are mode, full length, seconds left and whether it had timed out. A countdown
  // saved in mid-level waits for the player again, so the first three ticks are free and the next
  // three take 37 to 34.
  t.controller.Restore(Mode::Fixed90, 90, 37, false);
  EXPECT_EQ(t.controller.State, State::WaitingForResumeInput);
  EXPECT_EQ(t.shown.back(), 37);
  t.Seconds(3);
  EXPECT_EQ(t.controller.RemainingSeconds, 37);
  t.controller.ResumeIfStarted();
  t.Seconds(3);
  EXPECT_EQ(t.controller.RemainingSeconds, 34);

  // The time-out mark outweighs the 12 seconds saved with it.
  t.controller.Restore(Mode::Fixed90, 90, 12, true);
  EXPECT_EQ(t.controller.State, State::TimedOut);
  EXPECT_EQ(t.controller.RemainingSeconds, 0);
  // Seconds beyond the full length are cut to it, and a length of 0 disables the countdown.
  t.controller.Restore(Mode::Fixed90, 90, 500, false);
  EXPECT_EQ(t.controller.RemainingSeconds, 90);
  t.controller.Restore(Mode::Fixed90, 0, 5, false);
  EXPECT_EQ(t.controller.State, State::Disabled);
  EXPECT_EQ(t.timeouts, 0) << "restoring never raises the time-out";
}

TEST(CollectFlyTrackerTest, TheTimeoutExitWaitsForEveryAcceptedChip) {
  CollectFlyPresentationTracker tracker;
  // True means that the caller may leave now. It is given once per reset, either here or by the
  // last chip to land.
  EXPECT_TRUE(tracker.RequestTimeout()) << "nothing in the air";
  EXPECT_FALSE(tracker.RequestTimeout());
  tracker.Reset();

  EXPECT_TRUE(tracker.RegisterAccepted(1));
  EXPECT_FALSE(tracker.RegisterAccepted(1));
  EXPECT_TRUE(tracker.RegisterAccepted(2));
  EXPECT_TRUE(tracker.TryBeginFly(1));
  EXPECT_FALSE(tracker.TryBeginFly(1));
  EXPECT_FALSE(tracker.RegisterAccepted(1)) << "already flying";
  EXPECT_TRUE(tracker.TryBeginFly(2));
  EXPECT_FALSE(tracker.RequestTimeout());
  // The request closes the door to new chips while those accepted before it may still finish.
  EXPECT_FALSE(tracker.RegisterAccepted(3)) << "no chip counts after the time-out";
  EXPECT_FALSE(tracker.CompleteFly(1));
  // Chip 2 is the last one out, so its landing hands over the exit. Landing it twice gives
  // nothing, and neither does asking afterwards.
  EXPECT_TRUE(tracker.CompleteFly(2));
  EXPECT_FALSE(tracker.CompleteFly(2));
  EXPECT_FALSE(tracker.TryTakeTimeoutReady());

  tracker.Reset();
  tracker.RegisterAccepted(4);
  EXPECT_FALSE(tracker.RequestTimeout()) << "a chip registered but never started keeps the exit waiting";
  // A chip must be registered before it can fly.
  EXPECT_FALSE(tracker.TryBeginFly(5));
}

}  // namespace
}  // namespace purlwick
