// What a main-line level keeps in the level record: the board in play with its counters, from which the next
// launch continues, and the initial board, to which a restart returns. Every change is written at once.
// Off the main line nothing here reads or writes.
#pragma once

#include <optional>

#include "puzzle/rules/level_config.h"

namespace purlwick {

class AttemptAnalytics;
class AttemptReplay;
class BombFlow;
class HalfwayPrompt;
class LevelLoading;
class WinFlow;
struct LevelState;

class SavedProgress {
 public:
  enum class Halfway { Keep, Clear };

  // The collaborators it works with.
  struct Uses {
    LevelLoading& loading;
    BombFlow& bombs;
    WinFlow& win;
    HalfwayPrompt& halfway;
    AttemptAnalytics& analytics;
    AttemptReplay& replay;
  };

  SavedProgress(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  static int ReadSavedLevelIndex();
  void SaveLevelIndex(int index);

  // ---- The board in play

  // Writes it, or clears it when there is nothing worth keeping. A level that is over is left alone.
  void PersistRuntimeProgressIfNeeded();
  // As the game loses focus or quits. A new attempt whose board nobody has touched yet stays unsaved: it is
  // on disk as dealt, and saving it would make the level count as begun, so that its hard-level banner and
  // start text, still waiting behind the entry's popups, would be dropped.
  void PersistOnLeaving();
  // A meal is announced before its consequences (keys, cuts, thaws, the piece's leaving), so between these
  // two the board is not fit to be saved. The second saves it.
  void BeginMeal() { in_meal_ = true; }
  void EndMeals();
  // Also restores the level's file id and difficulty. A board that cannot be played is cleared.
  std::optional<MvpLevelConfig> TryLoadSavedRuntimeProgress();
  // Replaces the saved board, leaving its counters.
  void PersistSanitizedSavedRuntimeProgress(const MvpLevelConfig& board);
  void ClearSavedRuntimeProgress(Halfway halfway);

  // ---- The initial board

  // Also restores the level's difficulty. A board that cannot be played is passed over, and stays stored.
  std::optional<MvpLevelConfig> TryLoadInitialBoardSnapshot();
  void SaveInitialBoardSnapshot(const MvpLevelConfig& board, bool overwrite_existing);
  // Gives it the floor of `board`, after the lock-region mode has changed that.
  void SyncInitialBoardSnapshotBoardMask(const MvpLevelConfig& board);
  void ClearInitialBoardSnapshot();

 private:
  void RestoreDifficulty();

  LevelState& page_;
  Uses uses_;
  bool in_meal_ = false;
};

}  // namespace purlwick
