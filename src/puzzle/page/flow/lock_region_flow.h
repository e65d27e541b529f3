// The page's side of the offer of padlocked floor to an idle player: it tells the board's lock controller
// what the player is doing, and when the offer is made, carries it through to the hints, the saves and the
// replay.
#pragma once

#include "base/ref.h"

namespace purlwick {

class MvpPieceLockController;
enum class MapHoleBoardMode : int;
struct LevelPage;
struct MvpLevelConfig;

class LockRegionFlow {
 public:
  explicit LockRegionFlow(LevelPage& page) : page_(page) {}

  // After the board view has been bound.
  void Bind();
  void Tick();

  void NotifyDragStarted();
  void NotifyBoosterUsed();
  bool TryGetCountdownDebug(float& remaining_seconds, bool& timer_started) const;

 private:
  void HandleBoardModeRefreshRequested(const MvpLevelConfig& next, MapHoleBoardMode mode);

  LevelPage& page_;
  Ref<MvpPieceLockController> controller_;
};

}  // namespace purlwick
