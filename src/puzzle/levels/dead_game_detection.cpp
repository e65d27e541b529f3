/*
 * Runs deadlock checks through a hint session and keeps one shared record of the newest: a version
 * number, a handle to its runtime and whether the board was proven unwinnable. Begin resets that
 * record before it asks the session, the session's callback writes the answer back if its version
 * is still current, and IsDeadlock reads it for the same runtime. The other functions leave the
 * record alone; they decide whether a check is enabled or due and put verdicts into words.
 */
#include "puzzle/levels/dead_game_detection.h"

#include "platform/ab/ab_test_manager.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/solver/hint_session.h"

namespace purlwick {
namespace {

using Status = PurlwickSolveStatus;
using Verdict = PurlwickSolvabilityVerdict;

struct {
  // If check 5 is still running when Begin raises this to 6, the answer to 5 finds the numbers
  // unequal and is dropped.
  int version = 0;
  // A handle, not an address: the next level's runtime may well be built where this one was.
  Ref<const MvpLevelRuntime> runtime;
  bool is_deadlock = false;
} newest_check;

}  // namespace

bool DeadGameDetection::IsEnabledForLevelGroups(int level_group_4, int level_group_5, int level_group_7) {
  GameAbData groups;
  groups.level_group_4 = level_group_4;
  groups.level_group_5 = level_group_5;
  groups.level_group_7 = level_group_7;
  return groups.IsDeadGameCheckEnabled();
}

bool DeadGameDetection::IsFeatureEnabled() {
  return AbTestManager::HasInstance() && AbTestManager::Data()->IsDeadGameCheckEnabled();
}

bool DeadGameDetection::ShouldRequestAutomaticCheck(int remaining_objective_pieces,
                                                    int remaining_goal_and_stone_pieces,
                                                    bool has_conclusive_result) {
  return remaining_objective_pieces > 0 && !has_conclusive_result && remaining_goal_and_stone_pieces > 0 &&
         remaining_goal_and_stone_pieces <= AutomaticCheckPieceThreshold;
}

void DeadGameDetection::Begin(PurlwickHintSession* session, const MvpLevelRuntime* runtime,
                              const PurlwickSolverOptions& options, Completed completed) {
  const int version = ++newest_check.version;
  newest_check.runtime = runtime;
  newest_check.is_deadlock = false;
  if (!session || !runtime) return;
  session->RequestDeadlockCheckAsync(
      *runtime, options,
      [version, completed = std::move(completed)](Verdict verdict, const PurlwickSolveResult& result) {
        if (version != newest_check.version || !newest_check.runtime) return;
        // Stored before the callback runs, so IsDeadlock already gives the new answer inside it.
        // An inconclusive verdict leaves this false.
        newest_check.is_deadlock = verdict == Verdict::ConfirmedUnsolvable;
        if (completed) completed(verdict, result);
      });
}

bool DeadGameDetection::IsDeadlock(const MvpLevelRuntime* runtime) {
  // Also false while the check is running, and for a runtime other than the one last passed to
  // Begin.
  return runtime && runtime == newest_check.runtime.Get() && newest_check.is_deadlock;
}

bool DeadGameDetection::IsConclusiveVerdict(Verdict verdict) {
  return verdict == Verdict::Solved || verdict == Verdict::ConfirmedUnsolvable;
}

std::string DeadGameDetection::FormatDebugVerdict(Verdict verdict, Status status) {
  if (verdict == Verdict::Solved) return "Non-deadlock (verified complete solution path)";
  if (verdict == Verdict::ConfirmedUnsolvable) return "Confirmed deadlock (fully proven unsolvable)";
  if (verdict == Verdict::Invalid) {
    switch (status) {
      case Status::UnsupportedLevel: return "Detection failed (current level mechanism not supported)";
      case Status::ValidationFailed: return "Detection failed (solution result validation failed)";
      default: return "Detection failed (invalid level state)";
    }
  }
  // Verdicts that settle nothing get here, so "unsolvable" is the solver's status, not the
  // confirmed deadlock above.
  switch (status) {
    case Status::NodeLimit: return "node limit";
    case Status::Unsolvable: return "unsolvable";
    case Status::Busy: return "busy";
    case Status::Stale: return "stale";
    default: return EnumName(status);
  }
}

}  // namespace purlwick
