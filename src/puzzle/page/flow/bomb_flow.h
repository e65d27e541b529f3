// Runs the bomb cats' countdowns while the player can act, and carries an explosion through to the popup
// from which the attempt is continued or restarted.
#pragma once

#include <vector>

#include "base/task.h"

namespace purlwick {

class CatModel;
struct LevelPage;

class BombFlow : public Tracked {
 public:
  explicit BombFlow(LevelPage& page) : page_(page) {}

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

  LevelPage& page_;
  bool failed_ = false;
  bool paused_by_ad_ = false;
  Routine explosion_;
};

}  // namespace purlwick
