/*
 * Runs the task skeleton search on a captured board and turns its outcome into a solver result. A
 * start that does not fit the level, or a budget that has already ended, is answered before any
 * search. A route that the search finds is not accepted until the route validator has passed it,
 * and the result takes its route from the validator. Search and validation share one budget, so
 * the reported time covers both.
 */
#include "puzzle/solver/task_motion_solver.h"

#include <algorithm>

#include "base/format.h"
#include "puzzle/solver/route_validator.h"
#include "puzzle/solver/task_skeleton_search.h"

namespace purlwick {
namespace {

PurlwickSolveStatus ToSolveStatus(PurlwickTaskSkeletonStatus status) {
  switch (status) {
    case PurlwickTaskSkeletonStatus::Solved: return PurlwickSolveStatus::Solved;
    case PurlwickTaskSkeletonStatus::Timeout: return PurlwickSolveStatus::Timeout;
    case PurlwickTaskSkeletonStatus::NodeLimit: return PurlwickSolveStatus::NodeLimit;
    case PurlwickTaskSkeletonStatus::Stale: return PurlwickSolveStatus::Stale;
    // Exhausted leaves the switch for the shared return below. With no default label, a compiler
    // that checks enum switches can point out a status added later.
    case PurlwickTaskSkeletonStatus::Exhausted: break;
  }
  return PurlwickSolveStatus::Unsolvable;
}

// Several fields carry this search's own quantities: the generated count holds planner calls, the
// duplicate count holds plan cache hits, and the deferred retries are backtracks.
void CopyDiagnostics(const PurlwickTaskSkeletonResult& skeleton, PurlwickSolveResult& result) {
  const auto& counts = skeleton.Statistics;
  result.ExpandedNodeCount = counts.MotionExpandedNodeCount;
  result.GeneratedNodeCount = counts.MotionPlanningCallCount;
  result.DuplicateNodeCount = counts.MotionPlanCacheHitCount;
  result.HierarchicalOuterExpandedCount = counts.EventPlannedCount;
  result.HierarchicalEventCandidateCount = counts.MotionPlanningRequestCount;
  result.HierarchicalMaximumDepth = counts.MaximumDepth;
  result.HierarchicalDeferredRetryCount = counts.BacktrackCount;
  result.HierarchicalTrace = Format(
      "task-motion,disc={0},taskOrderComplete={1},motionCalls={2},motionFailures={3},motionCacheHits={4},"
      "memoHits={5}",
      skeleton.DiscrepancyUsed, skeleton.IsTaskOrderingExhaustive, counts.MotionPlanningCallCount,
      counts.MotionPlanningFailureCount, counts.MotionPlanCacheHitCount, counts.FailureMemoHitCount);
}

}  // namespace

PurlwickSolveResult PurlwickTaskMotionSolver::Solve(const PurlwickSolverLevel& level,
                                                    const PurlwickCapturedState& start,
                                                    const PurlwickSolverOptions& options,
                                                    const SearchBudget& budget) {
  PurlwickSolveResult result{.RootStateHash = start.Hash, .UsedHierarchicalSearch = true};
  if (!level.Fits(start)) {
    result.Invalidate(PurlwickSolveStatus::InvalidState, "捕获状态长度与关卡布局不匹配。");
  } else if (budget.ShouldStop()) {
    result.Status = budget.StopStatus();
  } else {
    // A capacity of 0 becomes 2, and one above the planner's maximum is lowered to it.
    const int node_limit =
        std::clamp(options.NodeCapacity, 2, PurlwickTargetMotionPlanner::MaximumMotionNodeLimit);
    const auto skeleton =
        PurlwickTaskSkeletonSearch(level, node_limit, budget).Search(start, DefaultMaximumDiscrepancy);
    CopyDiagnostics(skeleton, result);
    result.Status = ToSolveStatus(skeleton.Status);
    if (result.Status == PurlwickSolveStatus::Solved) {
      const auto check =
          PurlwickRouteValidator::ValidateAndCompress(level, start, skeleton.Route, {}, &budget);
      check.CopyRouteTo(result);
      if (!check) {
        // Validation can fail merely because the budget ended midway. That is reported as the stop
        // it was, not as a bad route.
        result.Invalidate(budget.ShouldStop() ? budget.StopStatus() : PurlwickSolveStatus::ValidationFailed,
                          check.Error);
      }
    }
  }
  result.TotalMilliseconds = result.DeliveredMilliseconds = budget.ElapsedMilliseconds();
  // Tested after validation, so a rejected route leaves no solution time. This solver delivers one
  // route at the end, so first and total time are equal.
  if (result.Status == PurlwickSolveStatus::Solved)
    result.FirstSolutionMilliseconds = result.TotalMilliseconds;
  return result;
}

}  // namespace purlwick
