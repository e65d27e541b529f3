// The collect event's level countdown on the page: set up when a level is applied, fed the frame's real
// time and the player's, the ads' and the application's pauses, copied into the level description so that a
// saved board resumes it, and carried out at zero. A time-out is no loss: the chips still on the board go,
// after those already won have landed in the HUD, and the level goes on.
#pragma once

#include <memory>
#include <optional>

#include "base/math.h"
#include "base/signal.h"
#include "puzzle/rules/collect_timer.h"

namespace purlwick {

class CatModel;
class SavedProgress;
struct LevelState;

class CollectTimerFlow : public Tracked {
 public:
  struct Uses {
    SavedProgress& saves;
  };

  CollectTimerFlow(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  void InitializeCollectLevelTimer(bool continued_from_save);
  void ReleaseCollectLevelTimer();
  void Tick();

  // Each is passed on to the countdown, whose state is then written into the level description.
  void NotifyValidDragStarted();
  void ResumeCollectLevelTimer();
  void NotifyRewardedAdStarted();
  void NotifyRewardedAdEnded();
  void NotifyToolUseStarted();
  void NotifyToolUseEnded();
  void NotifyApplicationPauseChanged(bool paused);
  void CompleteCollectLevelTimer();

  bool IsTimedOut() const { return timer_ && timer_->IsTimedOut(); }
  int RemainingSeconds() const { return timer_ ? timer_->RemainingSeconds : 0; }

  // An eaten cat's chip counted; its flight starts now without a board view, or when the view asks.
  void RegisterAcceptedCollectFly(const CatModel& cat);
  void TryStartAcceptedCollectFly(const CatModel& cat, std::optional<Vec2> start_world_position);
  bool TryClearCurrentCollectChips();

 private:
  void WriteCollectTimerSnapshot();
  void HandleSecondsChanged(int remaining_seconds);
  void HandleTimedOut();
  void HandleAcceptedCollectFlyArrived(int cat_id);
  void PlayCollectTimerTimeoutPresentation();

  LevelState& page_;
  Uses uses_;
  std::unique_ptr<CollectLevelTimerController> timer_;
  CollectFlyPresentationTracker tracker_;
  // Owns the subscriptions to the countdown and the ad message.
  Lifetime timer_life_;
};

}  // namespace purlwick
