// Near the end of a main-line level, asks the solver in the background whether the board can still be won,
// and tells the player when it has proved that it cannot. One conclusive answer ends the asking for the
// attempt.
#pragma once

#include <memory>

#include "base/math.h"
#include "base/task.h"

namespace purlwick {

class BombFlow;
class LevelEntry;
class LevelLoading;
class PurlwickHintSession;
class SavedProgress;
class SolverAccess;
class TaskItemBase;
class WinFlow;
enum class PurlwickSolvabilityVerdict : uint8_t;
struct LevelState;
struct PurlwickSolveResult;

class DeadGameFlow : public Tracked {
 public:
  static constexpr int DeadGameFirstShowMagnetCount = 3;
  static constexpr float DeadGameMagnetFlyStaggerDelay = 0.08f;

  // The collaborators it works with.
  struct Uses {
    LevelLoading& loading;
    SavedProgress& saves;
    LevelEntry& entry;
    BombFlow& bombs;
    WinFlow& win;
    SolverAccess& solver;
  };

  DeadGameFlow(LevelState& page, Uses uses);
  ~DeadGameFlow();

  void BeginAttempt();
  void NotifyGoalPieceRemoved() { Schedule(Trigger::goal_removed); }
  // A booster or a lock region changed the board: a search in progress, and a dead verdict that has not been
  // shown, are about a board that no longer exists.
  void DiscardVerdict();
  // That, and the check that is waiting to start.
  void CancelChecks();

  static void CloseDeadGameIfOpen();
  // The first popup that a player ever sees brings magnets.
  static void HandleRewardDeadGamePopupOpened();
  static void PlayDeadGameMagnetFly(Vec2 start_world);

 private:
  // Spelt as the logs show them.
  enum class Trigger { goal_removed, resume };

  bool CanStartCheck(Trigger trigger) const;
  void Schedule(Trigger trigger);
  Task<> CheckWhenReady(Trigger trigger, int version);
  void BeginCheck(Trigger trigger);
  void HandleVerdict(Trigger trigger, int pieces_then, PurlwickSolvabilityVerdict verdict,
                     const PurlwickSolveResult& result);
  void PersistConclusiveCheck();

  bool CanPresent() const;
  // A board taken up again from its save, still near its end.
  bool ShouldShowOnResume() const;
  void Present(Trigger trigger);
  void ShowPopup(const std::shared_ptr<TaskItemBase>& task);

  LevelState& page_;
  Uses uses_;
  bool conclusive_ = false;
  // Only the newest scheduled check runs.
  int schedule_version_ = 0;
  bool searching_ = false;
  // Its own, so that a light hint can search at the same time.
  std::unique_ptr<PurlwickHintSession> session_;
  // Owns what follows from the newest search.
  Lifetime verdict_;
};

}  // namespace purlwick
