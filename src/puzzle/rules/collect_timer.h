// The collect event's level countdown and the rules that give it its length. In a timed collect period a
// level that carries chips has a time limit for eating them: the countdown waits for the first drag, pauses
// in the background, during a rewarded ad and while a booster is in use, and raises TimedOut at zero. The
// level page owns one controller per attempt and copies its state into the level description, so a saved
// board resumes where it stopped.
#pragma once

#include <set>

#include "base/signal.h"
#include "puzzle/rules/level_config.h"

namespace purlwick {

// Saved as numbers in the level description and the collect record.
enum class CollectLevelTimerMode : int { None = 0, PerLevelConfigured = 1, Fixed90 = 2 };
enum class CollectRewardTableKind : int {
  StandardFirst = 0,
  StandardLater = 1,
  Switch2First = 2,
  Switch2Later = 3,
  TimedFirst = 4,
  TimedLater = 5,
};
enum class CollectRuntimePlatform : int { Android = 0, Ios = 1 };

struct CollectLevelTimerPolicy {
  static constexpr int FixedDurationSeconds = 90;
  static constexpr int DefaultPerLevelDurationSeconds = 100;

  // 1 and 2 are the two timed variants of the remote switch; every other value is untimed.
  static CollectLevelTimerMode ResolveMode(int ab_value);
  static CollectRewardTableKind ResolveRewardTable(CollectLevelTimerMode mode, int layer,
                                                   bool is_collect_switch2);
  static bool IsActivityOpen(int ab_value, CollectRuntimePlatform platform);
  // `fixed_seconds` is the constant "collect_time", read by the caller (90 when absent).
  static int ResolveDurationSeconds(CollectLevelTimerMode mode, int configured_seconds,
                                    int fixed_seconds = FixedDurationSeconds);
  static void ApplyPeriodTimerToLevel(MvpLevelConfig* config, CollectLevelTimerMode period_mode,
                                      int configured_seconds, int fixed_seconds = FixedDurationSeconds);
};

enum class CollectLevelTimerState : int {
  Disabled = 0,
  WaitingForFirstInput = 1,
  Running = 2,
  Paused = 3,
  WaitingForResumeInput = 4,
  TimedOut = 5,
  Completed = 6,
};

class CollectLevelTimerController {
 public:
  void ResetForNewLevel(CollectLevelTimerMode mode, int seconds);
  void Restore(CollectLevelTimerMode mode, int total_seconds, int remaining_seconds, bool timed_out);

  void NotifyValidDragStarted();
  void ResumeIfStarted();
  void NotifyApplicationBackgrounded();
  void NotifyApplicationForegrounded();
  void NotifyRewardedAdStarted();
  void NotifyRewardedAdEnded();
  void NotifyToolUseStarted();
  void NotifyToolUseEnded();
  // Real (unscaled) frame time; `globally_paused` while a popup is open or the booster hint bar shows.
  void Tick(float delta_seconds, bool globally_paused);
  void MarkCompleted();
  bool CanPause() const {
    return State == CollectLevelTimerState::Running || State == CollectLevelTimerState::Paused;
  }
  void RefreshActiveState() { ResolveState(); }
  void ResetTransientState();

  bool IsTimedOut() const { return State == CollectLevelTimerState::TimedOut; }

  CollectLevelTimerState State = CollectLevelTimerState::Disabled;
  CollectLevelTimerMode Mode = CollectLevelTimerMode::None;
  int TotalSeconds = 0;
  int RemainingSeconds = 0;

  Signal<int> RemainingSecondsChanged;
  Signal<> TimedOut;

 private:
  bool IsFinal() const;
  // Paused while a cause remains, then waiting for a drag when one is owed, else running. A final state
  // stays as it is: ending a pause never brings a won or timed-out countdown back.
  void ResolveState();
  void ClearFlags();

  float elapsed_seconds_ = 0;
  bool application_backgrounded_ = false;
  bool rewarded_ad_active_ = false;
  bool tool_use_active_ = false;
  bool resume_input_required_ = false;
  bool discard_next_tick_delta_ = false;
};

// Makes the chip bar's time-out exit play once, and only after every chip accepted before the time-out
// has landed. Cats are named by their stable id.
class CollectFlyPresentationTracker {
 public:
  bool RegisterAccepted(int cat_id);
  bool TryBeginFly(int cat_id);
  bool CompleteFly(int cat_id);
  bool RequestTimeout();
  bool TryTakeTimeoutReady();
  void Reset();

 private:
  std::set<int> pending_;
  std::set<int> active_;
  bool timeout_requested_ = false;
  bool timeout_ready_taken_ = false;
};

}  // namespace purlwick
