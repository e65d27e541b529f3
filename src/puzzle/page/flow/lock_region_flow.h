// The page's side of the offer of padlocked floor to an idle player: it tells the board's lock controller
// what the player is doing, and when the offer is made, carries it through to the hints, the saves and the
// replay.
#pragma once

#include "base/ref.h"

namespace purlwick {

class AttemptReplay;
class LevelLoading;
class LightHintFlow;
class MvpPieceLockController;
class SavedProgress;
class WinFlow;
enum class MapHoleBoardMode : int;
struct LevelState;
struct MvpLevelConfig;

class LockRegionFlow {
 public:
  // The collaborators it works with.
  struct Uses {
    LevelLoading& loading;
    SavedProgress& saves;
    WinFlow& win;
    LightHintFlow& light_hint;
    AttemptReplay& replay;
  };

  LockRegionFlow(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  // After the board view has been bound.
  void Bind();
  void Tick();

  void NotifyDragStarted();
  void NotifyBoosterUsed();
  bool TryGetCountdownDebug(float& remaining_seconds, bool& timer_started) const;

 private:
  void HandleBoardModeRefreshRequested(const MvpLevelConfig& next, MapHoleBoardMode mode);

  LevelState& page_;
  Uses uses_;
  Ref<MvpPieceLockController> controller_;
};

}  // namespace purlwick
