// Passes what happens on the board (meals, leaving pieces, drags, boosters) to everyone on the page who
// cares. Its handlers run in the middle of the rules engine's operation, before the board view's.
#pragma once

#include "puzzle/rules/board_types.h"

namespace purlwick {

class AttemptAnalytics;
class AttemptReplay;
class BoardStage;
class BombFlow;
class CollectTimerFlow;
class DeadGameFlow;
class FirstLevelGuide;
class HalfwayPrompt;
class LightHintFlow;
class LockRegionFlow;
class MvpLevelRuntime;
class NoTimerPrompt;
class Owner;
class PieceModel;
class PurlwickMoveHintController;
class SavedProgress;
class WinFlow;
enum class PurlwickToolKind : int;
struct CatConsumedEvent;
struct LevelState;

class BoardEvents {
 public:
  // The collaborators it works with.
  struct Uses {
    SavedProgress& saves;
    BoardStage& stage;
    BombFlow& bombs;
    CollectTimerFlow& collect;
    LockRegionFlow& lock_regions;
    WinFlow& win;
    FirstLevelGuide& guide;
    NoTimerPrompt& no_timer_prompt;
    HalfwayPrompt& halfway;
    PurlwickMoveHintController& move_hint;
    LightHintFlow& light_hint;
    DeadGameFlow& dead_game;
    AttemptAnalytics& analytics;
    AttemptReplay& replay;
  };

  BoardEvents(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  // To the input, the boosters and the board view, once.
  void Connect();
  // To each new runtime.
  void Bind();

  void RecordToolUsed(PurlwickToolKind kind);
  // A booster use succeeded, on a target of that many cells (1 for a shrunk piece, 0 for no piece).
  void ReportBoosterToMissions(PurlwickToolKind kind, int area);

 private:
  void HandleCatConsumed(const CatConsumedEvent& meal);
  void HandlePieceRemoved(const PieceModel& piece, MvpConsumeVisualSource source);
  void HandleConsumeBatchCompleted(int cats);
  void ReportObstaclesToMissions(MvpLevelRuntime& runtime, const Owner& attempt);

  LevelState& page_;
  Uses uses_;
};

}  // namespace purlwick
