/*
 * Turns the remote switch into a timer mode, a duration and a reward table, then runs the
 * countdown as a state machine. Pause causes are kept as separate flags, and ResolveState derives
 * the state from whichever remain, so overlapping pauses may end in any order. Tick spends time
 * only while Running and reports whole seconds. The tracker at the end follows chips from accepted
 * to flying to landed and holds back the time-out until both sets are empty.
 */
#include "puzzle/rules/collect_timer.h"

#include <algorithm>

namespace purlwick {

CollectLevelTimerMode CollectLevelTimerPolicy::ResolveMode(int ab_value) {
  if (ab_value == 1) return CollectLevelTimerMode::PerLevelConfigured;
  if (ab_value == 2) return CollectLevelTimerMode::Fixed90;
  return CollectLevelTimerMode::None;
}

CollectRewardTableKind CollectLevelTimerPolicy::ResolveRewardTable(CollectLevelTimerMode mode, int layer,
                                                                   bool is_collect_switch2) {
  // Relies on the enumeration listing its tables in pairs, first layer then later ones. A timed
  // mode at layer 3 gives 4 + 1, TimedLater; an untimed one with the second switch at layer 1
  // gives 2, Switch2First. A timed mode outranks that switch.
  const int base = mode != CollectLevelTimerMode::None ? 4 : is_collect_switch2 ? 2 : 0;
  return static_cast<CollectRewardTableKind>(base + (layer > 1 ? 1 : 0));
}

bool CollectLevelTimerPolicy::IsActivityOpen(int ab_value, CollectRuntimePlatform platform) {
  // On iOS the activity is open even for values that ResolveMode treats as untimed.
  return ab_value == 1 || ab_value == 2 || platform == CollectRuntimePlatform::Ios;
}

int CollectLevelTimerPolicy::ResolveDurationSeconds(CollectLevelTimerMode mode, int configured_seconds,
                                                    int fixed_seconds) {
  switch (mode) {
    case CollectLevelTimerMode::Fixed90: return fixed_seconds;
    case CollectLevelTimerMode::PerLevelConfigured:
      // A level without a positive time of its own gets 100 seconds.
      return configured_seconds < 1 ? DefaultPerLevelDurationSeconds : configured_seconds;
    default: return 0;
  }
}

void CollectLevelTimerPolicy::ApplyPeriodTimerToLevel(MvpLevelConfig* config,
                                                      CollectLevelTimerMode period_mode,
                                                      int configured_seconds, int fixed_seconds) {
  if (!config) return;
  const int seconds = period_mode == CollectLevelTimerMode::None
                          ? 0
                          : ResolveDurationSeconds(period_mode, configured_seconds, fixed_seconds);
  config->collectTimerMode = static_cast<int>(period_mode);
  config->collectTimerTotalSeconds = seconds;
  config->collectTimerRemainingSeconds = seconds;
  config->collectTimerTimedOut = false;
}

void CollectLevelTimerController::ClearFlags() {
  elapsed_seconds_ = 0;
  application_backgrounded_ = rewarded_ad_active_ = tool_use_active_ = false;
  resume_input_required_ = discard_next_tick_delta_ = false;
}

// Zero or negative seconds disable the countdown even in a timed mode. The signal comes last, so
// listeners see the settled state.
void CollectLevelTimerController::ResetForNewLevel(CollectLevelTimerMode mode, int seconds) {
  ClearFlags();
  TotalSeconds = RemainingSeconds = std::max(0, seconds);
  State = seconds > 0 && mode != CollectLevelTimerMode::None ? CollectLevelTimerState::WaitingForFirstInput
                                                             : CollectLevelTimerState::Disabled;
  Mode = mode;
  RemainingSecondsChanged.Emit(TotalSeconds);
}

void CollectLevelTimerController::Restore(CollectLevelTimerMode mode, int total_seconds,
                                          int remaining_seconds, bool timed_out) {
  Mode = mode;
  TotalSeconds = std::max(0, total_seconds);
  ClearFlags();
  // The total was raised to at least zero above, as clamp needs its bounds in order. A saved 120
  // of 90 seconds comes back as 90.
  RemainingSeconds = std::clamp(remaining_seconds, 0, TotalSeconds);
  if (mode == CollectLevelTimerMode::None || total_seconds <= 0) {
    State = CollectLevelTimerState::Disabled;
  } else if (RemainingSeconds < 1 || timed_out) {
    // A restored time-out only sets the state; TimedOut is not raised again.
    State = CollectLevelTimerState::TimedOut;
    RemainingSeconds = 0;
  } else {
    State = CollectLevelTimerState::WaitingForResumeInput;
    resume_input_required_ = true;
  }
  RemainingSecondsChanged.Emit(RemainingSeconds);
}

bool CollectLevelTimerController::IsFinal() const {
  return State == CollectLevelTimerState::Disabled || State == CollectLevelTimerState::TimedOut ||
         State == CollectLevelTimerState::Completed;
}

void CollectLevelTimerController::ResolveState() {
  if (IsFinal()) return;
  if (application_backgrounded_ || rewarded_ad_active_ || tool_use_active_) {
    State = CollectLevelTimerState::Paused;
  } else if (resume_input_required_) {
    State = CollectLevelTimerState::WaitingForResumeInput;
  } else {
    State = CollectLevelTimerState::Running;
  }
}

void CollectLevelTimerController::NotifyValidDragStarted() {
  if (IsFinal() || State == CollectLevelTimerState::Running) return;
  // A drag shows that the player is back, so it ends a background pause even before the foreground
  // notice arrives.
  if (application_backgrounded_) {
    application_backgrounded_ = false;
    discard_next_tick_delta_ = true;
  }
  resume_input_required_ = rewarded_ad_active_ = false;
  // An active booster still holds the clock. Since the drag has been made, NotifyToolUseEnded can
  // then go straight to Running.
  State = tool_use_active_ ? CollectLevelTimerState::Paused : CollectLevelTimerState::Running;
}

void CollectLevelTimerController::ResumeIfStarted() {
  if (IsFinal() || State == CollectLevelTimerState::WaitingForFirstInput) return;
  resume_input_required_ = rewarded_ad_active_ = false;
  State = application_backgrounded_ || tool_use_active_ ? CollectLevelTimerState::Paused
                                                        : CollectLevelTimerState::Running;
}

void CollectLevelTimerController::NotifyApplicationBackgrounded() {
  // While waiting for a drag the clock already stands still, so no flag is set and the later
  // return changes nothing.
  if (!CanPause()) return;
  application_backgrounded_ = true;
  State = CollectLevelTimerState::Paused;
}

void CollectLevelTimerController::NotifyApplicationForegrounded() {
  if (!application_backgrounded_) return;
  application_backgrounded_ = false;
  // The first frame after the return may carry the whole time spent away.
  discard_next_tick_delta_ = true;
  ResolveState();
}

void CollectLevelTimerController::NotifyRewardedAdStarted() {
  if (IsFinal() || State == CollectLevelTimerState::WaitingForFirstInput) return;
  // An ad also leaves a drag owed: when it ends, the countdown waits for input instead of running
  // on, unlike after a booster.
  rewarded_ad_active_ = resume_input_required_ = true;
  State = CollectLevelTimerState::Paused;
}

void CollectLevelTimerController::NotifyRewardedAdEnded() {
  if (!rewarded_ad_active_) return;
  rewarded_ad_active_ = false;
  ResolveState();
}

void CollectLevelTimerController::NotifyToolUseStarted() {
  if (State != CollectLevelTimerState::Running) return;
  tool_use_active_ = true;
  State = CollectLevelTimerState::Paused;
}

void CollectLevelTimerController::NotifyToolUseEnded() {
  if (!tool_use_active_) return;
  tool_use_active_ = false;
  ResolveState();
}

void CollectLevelTimerController::Tick(float delta_seconds, bool globally_paused) {
  // Checked first, so the next tick uses up the flag even if the countdown is paused.
  if (discard_next_tick_delta_) {
    discard_next_tick_delta_ = false;
    return;
  }
  if (delta_seconds <= 0 || State != CollectLevelTimerState::Running || globally_paused) return;
  elapsed_seconds_ += delta_seconds;
  // Fractions carry over: two ticks of 0.6 take one second and keep 0.2, and a tick of 2.5 reports
  // two seconds one by one. The state is tested each time because a listener may pause the
  // countdown in between.
  while (elapsed_seconds_ >= 1 && State == CollectLevelTimerState::Running) {
    elapsed_seconds_ -= 1;
    RemainingSeconds = std::max(0, RemainingSeconds - 1);
    RemainingSecondsChanged.Emit(RemainingSeconds);
    if (RemainingSeconds < 1) {
      // Set before the signal, so that its listeners already find IsTimedOut true.
      State = CollectLevelTimerState::TimedOut;
      TimedOut.Emit();
    }
  }
}

void CollectLevelTimerController::MarkCompleted() {
  // An untimed level stays Disabled and never reads as Completed.
  if (State != CollectLevelTimerState::Disabled) State = CollectLevelTimerState::Completed;
}

void CollectLevelTimerController::ResetTransientState() { ClearFlags(); }

bool CollectFlyPresentationTracker::RegisterAccepted(int cat_id) {
  // Once a time-out is requested no new chip gets in, so the two sets can only drain.
  if (timeout_requested_ || active_.contains(cat_id)) return false;
  return pending_.insert(cat_id).second;
}

bool CollectFlyPresentationTracker::TryBeginFly(int cat_id) {
  if (pending_.erase(cat_id) == 0) return false;
  return active_.insert(cat_id).second;
}

// True only for the landing that lets the time-out go ahead. With two chips accepted,
// RequestTimeout and the first landing return false and the second returns true.
bool CollectFlyPresentationTracker::CompleteFly(int cat_id) {
  if (active_.erase(cat_id) == 0) return false;
  return TryTakeTimeoutReady();
}

bool CollectFlyPresentationTracker::RequestTimeout() {
  timeout_requested_ = true;
  return TryTakeTimeoutReady();
}

bool CollectFlyPresentationTracker::TryTakeTimeoutReady() {
  if (!timeout_requested_ || timeout_ready_taken_ || !pending_.empty() || !active_.empty()) return false;
  // Latched until Reset, so later calls cannot start the exit again.
  timeout_ready_taken_ = true;
  return true;
}

void CollectFlyPresentationTracker::Reset() {
  pending_.clear();
  active_.clear();
  timeout_requested_ = timeout_ready_taken_ = false;
}

}  // namespace purlwick
