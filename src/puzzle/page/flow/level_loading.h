// From a level index to an attempt in play, and the ways of asking for that: the page's first level, a
// restart, the next board, a tester's jump. Others rely on the order of the steps in Apply.
#pragma once

#include <string>

#include "base/task.h"
#include "puzzle/levels/asset_utility.h"

namespace purlwick {

class AttemptAnalytics;
class AttemptReplay;
class BoardEvents;
class BoardStage;
class BombFlow;
class CollectTimerFlow;
class DeadGameFlow;
class FirstLevelGuide;
class LevelEntry;
class LightHintFlow;
class LockRegionFlow;
class NoTimerPrompt;
class PurlwickMoveHintController;
class SavedProgress;
class SolverAccess;
class SolverDebugRoutines;
class WinFlow;
struct BoardChoice;
struct BoardTemplateSet;
struct LevelState;

class LevelLoading : public Tracked {
 public:
  static constexpr char kBusyText[] = "关卡正在加载中，请稍后再试。";

  // The collaborators it works with.
  struct Uses {
    SavedProgress& saves;
    BoardStage& stage;
    LevelEntry& entry;
    BoardEvents& events;
    BombFlow& bombs;
    CollectTimerFlow& collect;
    LockRegionFlow& lock_regions;
    WinFlow& win;
    FirstLevelGuide& guide;
    NoTimerPrompt& no_timer_prompt;
    PurlwickMoveHintController& move_hint;
    SolverAccess& solver;
    LightHintFlow& light_hint;
    DeadGameFlow& dead_game;
    SolverDebugRoutines& solver_debug;
    AttemptAnalytics& analytics;
    AttemptReplay& replay;
  };

  LevelLoading(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  bool IsLoading() const { return loading_; }

  // Dropped while another load runs. The load may end during the call.
  void RequestLoadLevel(int index, bool disable_level_ab_override = false);
  void RestartCurrentLevel();
  bool TryJumpToLevelForDebug(int level_one_based, std::string& error);
  // Ends the attempt, if there is one. Its views stay until the next is bound.
  void ClearRunBoard();

 private:
  struct Request {
    int index = 0;
    bool is_restart = false;
    // No saved board, and no replacement by an element's introduction.
    bool as_authored = false;
  };

  void Begin(Request request);
  void DropStaleSaves(const Request& request);
  Task<> Load(Request request, double requested_at);
  CompletionSource<LoadedLevel> LoadLevelConfig(const Request& request, double requested_at);
  void Apply(const MvpLevelConfig& source, const BoardTemplateSet& templates, const Request& request);
  void CreateRuntime(const BoardChoice& choice, bool is_restart);
  void BindViews(const BoardChoice& choice, const BoardTemplateSet& templates);

  LevelState& page_;
  Uses uses_;
  bool loading_ = false;
};

}  // namespace purlwick
