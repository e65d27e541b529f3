// The inside of the level page: what all its collaborators share, and the collaborators themselves. Each owns
// its own state and reaches the others through this. MvpGamePageController owns it; no code outside this
// folder includes it.
#pragma once

#include <memory>

#include "app/flow/game_flow.h"
#include "puzzle/levels/difficulty_controller.h"
#include "puzzle/page/flow/board_events.h"
#include "puzzle/page/flow/board_stage.h"
#include "puzzle/page/flow/bomb_flow.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/level_loading.h"
#include "puzzle/page/flow/level_prompts.h"
#include "puzzle/page/flow/lock_region_flow.h"
#include "puzzle/page/flow/saved_progress.h"
#include "puzzle/page/flow/win_flow.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/page/hints/dead_game_flow.h"
#include "puzzle/page/hints/light_hint_flow.h"
#include "puzzle/page/hints/move_hint_controller.h"
#include "puzzle/page/hints/solver_access.h"
#include "puzzle/page/hints/solver_debug_routines.h"
#include "puzzle/page/replay/attempt_replay.h"
#include "puzzle/page/tracking/attempt_analytics.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {

class GameUIPanelBase;

// How an attempt came about.
enum class AttemptStart { New, Continued, Restarted };

struct LevelPage {
  explicit LevelPage(MvpGamePageController& front) : front(front) {}

  bool IsMainLine() const { return play_type == GamePlayType::MainLine; }
  int LevelOneBased() const { return level_index + 1; }
  // 0 off the main line.
  int LevelDifficulty() const;
  // The centre of cell (0, 0). There must be a board.
  Vec2 BoardOrigin() const;
  // Null once it has closed.
  static GameUIPanelBase* Hud();
  // Whatever has waited for a load, an ad or an animation asks this before it goes on.
  bool CanHandleAsyncLoadCallback() const {
    return !closing && MvpGamePageController::InstanceOrNull() == &front;
  }

  // Ends the attempt, if there is one. Its views stay until the next is bound.
  void ClearRunBoard();

  MvpGamePageController& front;
  // The scene keeps these three for as long as the page, though not while it is being destroyed.
  Ref<MvpLevelViewBinder> board;
  Ref<MvpInputController> input;
  Ref<PurlwickToolController> tools;

  GamePlayType play_type = GamePlayType::MainLine;
  // In the background, or without focus.
  bool paused = false;
  // The application is quitting or the page is being destroyed.
  bool closing = false;

  int level_index = 0;
  int json_level_id = 0;
  LevelDifficultySnapshot difficulty;

  // The attempt in play; null between attempts. The board's views share it.
  std::shared_ptr<MvpLevelRuntime> runtime;
  AttemptStart start = AttemptStart::New;
  // Owns every subscription to the runtime.
  Lifetime attempt;

  LevelLoading loading{*this};
  SavedProgress saves{*this};
  BoardStage stage{*this};
  LevelEntry entry{*this};
  BoardEvents events{*this};
  BombFlow bombs{*this};
  LockRegionFlow lock_regions{*this};
  WinFlow win{*this};

  FirstLevelGuide guide{*this};
  NoTimerPrompt no_timer_prompt{*this};
  HalfwayPrompt halfway{*this};
  PurlwickMoveHintController move_hint{*this};

  SolverAccess solver{*this};
  LightHintFlow light_hint{*this};
  DeadGameFlow dead_game{*this};
  SolverDebugRoutines solver_debug{*this};

  AttemptAnalytics analytics{*this};
  AttemptReplay replay{*this};
};

}  // namespace purlwick
