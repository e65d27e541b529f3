// The outer layer of the task search: in which order should the cats be eaten? It follows the ranking
// depth-first, has the motion planner find each meal's moves, and on each new pass allows itself one more
// departure from the ranking. Running out of orders proves nothing: the planner finds one way to each
// cat, not all of them.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "puzzle/solver/motion_planner.h"
#include "puzzle/solver/task_ranking.h"

namespace purlwick {

enum class PurlwickTaskSkeletonStatus : uint8_t { Solved, Exhausted, Timeout, NodeLimit, Stale };

struct PurlwickTaskSkeletonStatistics {
  int EventPlannedCount = 0;           // plans that succeeded and were followed
  int MotionPlanningRequestCount = 0;  // cache hits included
  int MotionPlanningCallCount = 0;
  int MotionPlanningFailureCount = 0;
  int MotionExpandedNodeCount = 0;
  int MotionPlanCacheHitCount = 0;
  int BacktrackCount = 0;
  int FailureMemoHitCount = 0;
  int FailureMemoEntryCount = 0;
  int MaximumDepth = 0;
};

struct PurlwickTaskSkeletonResult {
  PurlwickTaskSkeletonStatus Status = PurlwickTaskSkeletonStatus::Exhausted;
  std::vector<PurlwickSolverAction> Route;  // empty unless solved
  int DiscrepancyUsed = 0;
  bool IsTaskOrderingExhaustive = false;
  PurlwickTaskSkeletonStatistics Statistics;
};

// Serves one search.
class PurlwickTaskSkeletonSearch {
 public:
  static constexpr int MotionPlanCacheLimit = 400'000;

  PurlwickTaskSkeletonSearch(const PurlwickSolverLevel& level, int motion_node_limit,
                             const SearchBudget& budget);

  PurlwickTaskSkeletonResult Search(const PurlwickCapturedState& root, int max_discrepancy);

 private:
  struct MotionPlan {
    PurlwickTargetMotionStatus status;
    std::vector<PurlwickSolverAction> actions;
  };
  struct Task {
    int cat;
    std::optional<MotionPlan> plan;  // once it has been cached
  };
  struct StateHash {
    size_t operator()(const PurlwickCapturedState& state) const { return state.Hash; }
  };
  template <class Value>
  using StateMap = std::unordered_map<PurlwickCapturedState, Value, StateHash>;

  bool SearchDepthFirst(const PurlwickCapturedState& state, int discrepancies, int depth);
  std::vector<Task>& TasksOf(const PurlwickCapturedState& state, std::vector<Task>& uncached);
  MotionPlan PlanWithCache(const PurlwickCapturedState& state, Task& task);
  MotionPlan PlanAndWiden(const PurlwickCapturedState& state, int cat);
  PurlwickCapturedState Follow(const PurlwickCapturedState& state, const MotionPlan& plan);
  void RememberFailure(const PurlwickCapturedState& state, int discrepancies);
  bool CheckStop();

  const PurlwickSolverLevel& level_;
  const SearchBudget& budget_;
  PurlwickTargetMotionPlanner planner_;
  TaskRanking ranking_;
  PurlwickSolverSimulator simulator_;

  StateMap<std::vector<Task>> tasks_;  // best first
  StateMap<int> failures_;             // the most discrepancies with which the state has failed
  size_t task_cache_bytes_ = 0;
  int cached_plan_count_ = 0;

  PurlwickTaskSkeletonResult result_;  // its route is the one being tried
  std::optional<PurlwickTaskSkeletonStatus> stop_;
  bool had_motion_node_limit_ = false;
  bool ran_out_of_discrepancies_ = false;
};

}  // namespace purlwick
