/*
 * Runs searches one after another on the same level and start board until one gives an answer that
 * can stand. A later search starts only when the earlier one left the question open, and it works
 * under the caller's budget, whose clock has kept running meanwhile. The last search to run
 * supplies the result, and the counters of the one before it are added in, so the figures cover
 * the effort of both.
 */
#include "puzzle/solver/pipelines.h"

#include <algorithm>
#include <utility>

#include "puzzle/solver/deadlock_analyzer.h"
#include "puzzle/solver/task_motion_solver.h"
#include "puzzle/solver/weighted_a_star.h"

namespace purlwick {
namespace {

using enum PurlwickSolveStatus;

void AddCounters(PurlwickSolveResult& result, const PurlwickSolveResult& earlier) {
  result.ExpandedNodeCount += earlier.ExpandedNodeCount;
  result.GeneratedNodeCount += earlier.GeneratedNodeCount;
  result.DuplicateNodeCount += earlier.DuplicateNodeCount;
  result.EvictedNodeCount += earlier.EvictedNodeCount;
  // The searches run one after the other, so their open sets never add up: peaks of 300 and 500
  // give 500, not 800.
  result.PeakOpenCount = std::max(result.PeakOpenCount, earlier.PeakOpenCount);
}

void MergeHierarchicalDiagnostics(PurlwickSolveResult& flat, const PurlwickSolveResult& tasks) {
  AddCounters(flat, tasks);
  flat.UsedHierarchicalSearch = true;
  flat.HierarchicalOuterExpandedCount = tasks.HierarchicalOuterExpandedCount;
  flat.HierarchicalEventCandidateCount = tasks.HierarchicalEventCandidateCount;
  flat.HierarchicalMaximumDepth = tasks.HierarchicalMaximumDepth;
  flat.HierarchicalDeferredRetryCount = tasks.HierarchicalDeferredRetryCount;
  flat.HierarchicalTrace = "deadlock-hierarchy-first:" + tasks.HierarchicalTrace + ";flat-fallback";
}

}  // namespace

PurlwickSolveResult PurlwickDeadlockSolver::Solve(const PurlwickSolverLevel& level,
                                                  const PurlwickCapturedState& start,
                                                  const PurlwickSolverOptions& options,
                                                  const SearchBudget& budget) {
  if (auto proof = PurlwickDeadlockStaticAnalyzer::TryProveUnsolvable(level, start, budget)) {
    return {.Status = Unsolvable,
            .TotalMilliseconds = budget.ElapsedMilliseconds(),
            .RootStateHash = start.Hash,
            .HasCompleteUnsolvabilityProof = true,
            .UnsolvabilityProof = std::move(*proof),
            .HierarchicalTrace = "deadlock-static-precheck"};
  }
  auto tasks = PurlwickTaskMotionSolver::Solve(level, start, options, budget);
  // While time is left, an Unsolvable from the task search is not taken as the answer: like
  // NodeLimit, it hands the question to the flat search. Once the budget says stop, even these two
  // go back as they are.
  if ((tasks.Status != Unsolvable && tasks.Status != NodeLimit) || budget.ShouldStop()) return tasks;

  auto flat = PurlwickWeightedAStar::Solve(level, start, options, budget);
  MergeHierarchicalDiagnostics(flat, tasks);
  return flat;
}

PurlwickSolveResult PurlwickDebugCompleteRouteSolver::Solve(const PurlwickSolverLevel& level,
                                                            const PurlwickCapturedState& start,
                                                            const PurlwickSolverOptions& options,
                                                            const SearchBudget& budget) {
  const PurlwickSolverOptions flat_options(
      FlatFastPathBudgetMilliseconds, std::min(FlatFastPathNodeCapacity, options.NodeCapacity),
      options.HeuristicWeight, false, options.DebugStepDelayMilliseconds);
  // Counted from the start of the budget, not from now: if 2000 ms have already gone by, the flat
  // search has 3000 ms left. Until keeps the caller's own deadline where that is earlier.
  const SolverTicks flat_deadline =
      budget.Started() + FlatFastPathBudgetMilliseconds * kSolverTicksPerMillisecond;
  auto flat = PurlwickWeightedAStar::Solve(level, start, flat_options, budget.Until(flat_deadline));
  // A Timeout may mean only that the short deadline passed, and a NodeLimit only that the smaller
  // capacity was used up, so both still leave the task search its turn.
  if (flat.Status != Timeout && flat.Status != NodeLimit) return flat;

  auto tasks = PurlwickTaskMotionSolver::Solve(level, start, options, budget);
  AddCounters(tasks, flat);
  return tasks;
}

}  // namespace purlwick
