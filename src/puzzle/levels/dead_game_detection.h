// Asks the solver whether a board can still be won, and remembers the newest answer. The level page
// decides when to ask and what to show.
#pragma once

#include <functional>
#include <string>

#include "puzzle/solver/solve_result.h"

namespace purlwick {

class MvpLevelRuntime;
class PurlwickHintSession;

class DeadGameDetection {
 public:
  using Completed = std::function<void(PurlwickSolvabilityVerdict, const PurlwickSolveResult&)>;

  // With more goal and stone pieces than this, a proof is too much work to try unasked.
  static constexpr int AutomaticCheckPieceThreshold = 3;

  static bool IsEnabledForLevelGroups(int level_group_4, int level_group_5, int level_group_7);
  static bool IsFeatureEnabled();
  static bool ShouldRequestAutomaticCheck(int remaining_objective_pieces, int remaining_goal_and_stone_pieces,
                                          bool has_conclusive_result);

  // Forgets the last answer and supersedes every check still running. `completed` is called only if
  // this is still the newest check and the runtime is alive; without a session or a runtime, never.
  static void Begin(PurlwickHintSession* session, const MvpLevelRuntime* runtime,
                    const PurlwickSolverOptions& options, Completed completed);
  static bool IsDeadlock(const MvpLevelRuntime* runtime);

  static bool IsConclusiveVerdict(PurlwickSolvabilityVerdict verdict);
  static std::string FormatDebugVerdict(PurlwickSolvabilityVerdict verdict, PurlwickSolveStatus status);
};

}  // namespace purlwick
