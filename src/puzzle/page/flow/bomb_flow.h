// Runs the bomb cats' countdowns while the player can act, and carries an explosion through to the popup
// from which the attempt is continued or restarted.
#pragma once

#include <vector>

#include "base/task.h"

namespace purlwick {

class AttemptAnalytics;
class AttemptReplay;
class CatModel;
class DeadGameFlow;
class LevelEntry;
class LevelLoading;
class SavedProgress;
class SolverAccess;
class WinFlow;
struct LevelState;

class BombFlow : public Tracked {
 public:
  // The collaborators it works with.
  struct Uses {
    LevelLoading& loading;
    SavedProgress& saves;
    LevelEntry& entry;
    WinFlow& win;
    SolverAccess& solver;
    DeadGameFlow& dead_game;
    AttemptAnalytics& analytics;
    AttemptReplay& replay;
  };

  BombFlow(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  void Bind();
  void Unbind();
  void Tick();

  // Bombs wait for the first drag, and for the first after a rewarded ad.
  void NotifyDragStarted();
  void ResumeBombTimers() { paused_by_ad_ = false; }
  // From an explosion until the player carries on.
  bool HasFailed() const { return failed_; }

 private:
  bool MayTick() const;
  Task<> Explode(std::vector<CatModel*> cats);
  void OpenFailPopup(const std::vector<CatModel*>& cats);
  void ContinueAfterBombFailure(const std::vector<CatModel*>& cats, int added_seconds);

  LevelState& page_;
  Uses uses_;
  bool failed_ = false;
  bool paused_by_ad_ = false;
  Routine explosion_;
};

}  // namespace purlwick
