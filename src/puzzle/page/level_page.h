// The inside of the level page: what all its collaborators share (LevelState), and the collaborators
// themselves (LevelPage). Each owns its own state and is handed the few others it works with, so that the
// member initializers below are the page's map of who depends on whom. MvpGamePageController owns it; no code
// outside this folder includes it.
#pragma once

#include <memory>

#include "app/flow/game_flow.h"
#include "puzzle/levels/difficulty_controller.h"
#include "puzzle/page/flow/board_events.h"
#include "puzzle/page/flow/board_stage.h"
#include "puzzle/page/flow/bomb_flow.h"
#include "puzzle/page/flow/collect_timer_flow.h"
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

// The page's front, its views, the level in play and the attempt: what every collaborator reads.
struct LevelState {
  explicit LevelState(MvpGamePageController& front) : front(front) {}
  LevelState(const LevelState&) = delete;
  LevelState& operator=(const LevelState&) = delete;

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
};

struct LevelPage : LevelState {
  explicit LevelPage(MvpGamePageController& front) : LevelState(front) {}

  LevelLoading loading{*this,
                       {.saves = saves,
                        .stage = stage,
                        .entry = entry,
                        .events = events,
                        .bombs = bombs,
                        .collect = collect,
                        .lock_regions = lock_regions,
                        .win = win,
                        .guide = guide,
                        .no_timer_prompt = no_timer_prompt,
                        .move_hint = move_hint,
                        .solver = solver,
                        .light_hint = light_hint,
                        .dead_game = dead_game,
                        .solver_debug = solver_debug,
                        .analytics = analytics,
                        .replay = replay}};
  SavedProgress saves{*this,
                      {.loading = loading,
                       .bombs = bombs,
                       .win = win,
                       .halfway = halfway,
                       .analytics = analytics,
                       .replay = replay}};
  BoardStage stage{*this};
  LevelEntry entry{*this,
                   {.no_timer_prompt = no_timer_prompt, .move_hint = move_hint, .dead_game = dead_game}};
  BoardEvents events{*this,
                     {.saves = saves,
                      .stage = stage,
                      .bombs = bombs,
                      .collect = collect,
                      .lock_regions = lock_regions,
                      .win = win,
                      .guide = guide,
                      .no_timer_prompt = no_timer_prompt,
                      .halfway = halfway,
                      .move_hint = move_hint,
                      .light_hint = light_hint,
                      .dead_game = dead_game,
                      .analytics = analytics,
                      .replay = replay}};
  BombFlow bombs{*this,
                 {.loading = loading,
                  .saves = saves,
                  .entry = entry,
                  .win = win,
                  .solver = solver,
                  .dead_game = dead_game,
                  .analytics = analytics,
                  .replay = replay}};
  CollectTimerFlow collect{*this, {.saves = saves}};
  LockRegionFlow lock_regions{
      *this, {.loading = loading, .saves = saves, .win = win, .light_hint = light_hint, .replay = replay}};
  WinFlow win{*this,
              {.loading = loading,
               .stage = stage,
               .entry = entry,
               .bombs = bombs,
               .collect = collect,
               .guide = guide,
               .move_hint = move_hint,
               .analytics = analytics,
               .saves = saves}};

  FirstLevelGuide guide{*this};
  NoTimerPrompt no_timer_prompt{*this};
  HalfwayPrompt halfway{*this, {.analytics = analytics}};
  PurlwickMoveHintController move_hint{*this, {.analytics = analytics, .replay = replay}};

  SolverAccess solver{*this, {.light_hint = light_hint}};
  LightHintFlow light_hint{*this, {.saves = saves, .solver = solver}};
  DeadGameFlow dead_game{
      *this,
      {.loading = loading, .saves = saves, .entry = entry, .bombs = bombs, .win = win, .solver = solver}};
  SolverDebugRoutines solver_debug{*this, {.solver = solver}};

  AttemptAnalytics analytics{*this, {.halfway = halfway, .replay = replay}};
  AttemptReplay replay{*this, {.analytics = analytics}};
};

}  // namespace purlwick
