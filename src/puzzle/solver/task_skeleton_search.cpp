/*
 * Searches depth-first for an order of meals that solves the board, joining the moves of each
 * planned meal into one route. Each pass starts again at the root with one more discrepancy
 * allowed, while the ranked tasks, cached plans and remembered failures carry over from earlier
 * passes. At a state, the ranking supplies the cats, the planner finds moves for one, and
 * replaying them gives the state to search next. A failed branch takes its moves off the shared
 * route again. Once the stop status is set, all levels of the recursion unwind.
 */
#include "puzzle/solver/task_skeleton_search.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace purlwick {
namespace {

constexpr int kInitialRelevantRings = 3;
constexpr int kInitialMotionNodeLimit = 5000;

// An audit runs for minutes, so the caches stop growing at these sizes. What does not fit is worked out
// again when needed.
constexpr size_t kTaskCacheBytes = 36 << 20;
constexpr size_t kFailureMemoBytes = 24 << 20;
constexpr size_t kAllocationOverhead = 32;

// An estimate, not a measurement: a state of 100 bytes counts as 100 + 4 * 32 = 228.
size_t EntryBytes(const PurlwickCapturedState& state) { return state.Bytes.size() + 4 * kAllocationOverhead; }

}  // namespace

PurlwickTaskSkeletonSearch::PurlwickTaskSkeletonSearch(const PurlwickSolverLevel& level,
                                                       int motion_node_limit, const SearchBudget& budget)
    : level_(level),
      budget_(budget),
      planner_(level, motion_node_limit),
      ranking_(level),
      simulator_(level) {}

PurlwickTaskSkeletonResult PurlwickTaskSkeletonSearch::Search(const PurlwickCapturedState& root,
                                                              int max_discrepancy) {
  using enum PurlwickTaskSkeletonStatus;
  for (int allowed = 0; allowed <= max_discrepancy && !stop_; ++allowed) {
    result_.DiscrepancyUsed = allowed;
    // Reset for each pass, so only the last one decides whether a larger allowance might have
    // helped. The motion node flag is kept across passes.
    ran_out_of_discrepancies_ = false;
    if (SearchDepthFirst(root, allowed, 0)) stop_ = Solved;
  }
  // A stop outranks both flags. Without one, either flag turns the answer into NodeLimit, because
  // something was left untried.
  result_.Status =
      stop_.value_or(had_motion_node_limit_ || ran_out_of_discrepancies_ ? NodeLimit : Exhausted);
  result_.IsTaskOrderingExhaustive = result_.Status == Exhausted;
  return std::move(result_);
}

bool PurlwickTaskSkeletonSearch::SearchDepthFirst(const PurlwickCapturedState& state, int discrepancies,
                                                  int depth) {
  auto& statistics = result_.Statistics;
  if (StateView(level_, state.Bytes).IsSolved()) return true;
  if (CheckStop()) return false;
  // A failure with 3 discrepancies also covers 3 or fewer, but not 4, so a later pass with more to
  // spend searches the state again.
  if (const auto failed = failures_.find(state);
      failed != failures_.end() && failed->second >= discrepancies) {
    ++statistics.FailureMemoHitCount;
    return false;
  }
  statistics.MaximumDepth = std::max(statistics.MaximumDepth, depth);

  std::vector<Task> uncached;
  bool every_plan_was_conclusive = true;
  int spent = 0;
  // The list may live in the task map while deeper calls add entries to it. That works because an
  // unordered_map keeps references to its elements valid when it rehashes. The loop takes
  // references so that PlanWithCache can store a plan in the task.
  for (Task& task : TasksOf(state, uncached)) {
    // With 1 discrepancy, the first two cats that have a plan may be followed, and a third is cut
    // off here. Cats without a plan cost nothing.
    if (spent > discrepancies) {
      ran_out_of_discrepancies_ = true;
      return false;
    }
    if (CheckStop()) return false;
    const MotionPlan plan = PlanWithCache(state, task);
    if (plan.status == PurlwickTargetMotionStatus::NodeLimit) {
      had_motion_node_limit_ = true;
      every_plan_was_conclusive = false;
    }
    if (plan.status != PurlwickTargetMotionStatus::Succeeded) continue;

    auto& route = result_.Route;
    route.insert(route.end(), plan.actions.begin(), plan.actions.end());
    ++statistics.EventPlannedCount;
    // Departures already used here are taken from what the branch may spend: with 2 allowed, the
    // first branch gets 2, the second 1 and the third 0.
    if (SearchDepthFirst(Follow(state, plan), discrepancies - spent, depth + 1)) return true;
    // Done before the stop test, so an interrupted search also unwinds to an empty route.
    route.resize(route.size() - plan.actions.size());
    if (stop_) return false;
    ++statistics.BacktrackCount;
    ++spent;
  }
  // Remembered only if the loop ran to its end, time remained and no plan hit its node limit.
  // Otherwise the failure might come from the limits and would wrongly block the state later.
  if (!CheckStop() && every_plan_was_conclusive) RememberFailure(state, discrepancies);
  return false;
}

std::vector<PurlwickTaskSkeletonSearch::Task>& PurlwickTaskSkeletonSearch::TasksOf(
    const PurlwickCapturedState& state, std::vector<Task>& uncached) {
  if (const auto known = tasks_.find(state); known != tasks_.end()) return known->second;
  const auto candidates = ranking_.BuildCandidates(state.Bytes, budget_);
  uncached.reserve(candidates.size());
  for (const TaskCandidate& candidate : candidates) uncached.push_back({candidate.CatIndex});
  // With the cache full, the list stays in the caller's own vector and lasts only for that visit.
  if (task_cache_bytes_ >= kTaskCacheBytes) return uncached;
  // The size has to be read before the next line moves the vector away.
  task_cache_bytes_ += EntryBytes(state) + uncached.size() * sizeof(Task);
  return tasks_.emplace(state, std::move(uncached)).first->second;
}

PurlwickTaskSkeletonSearch::MotionPlan PurlwickTaskSkeletonSearch::PlanWithCache(
    const PurlwickCapturedState& state, Task& task) {
  ++result_.Statistics.MotionPlanningRequestCount;
  if (task.plan) {
    ++result_.Statistics.MotionPlanCacheHitCount;
    return *task.plan;
  }
  MotionPlan plan = PlanAndWiden(state, task.cat);
  if (cached_plan_count_ < MotionPlanCacheLimit && task_cache_bytes_ < kTaskCacheBytes) {
    // Failed plans are kept as well, so a later visit does not pay for the same failed attempt
    // again.
    task.plan = plan;
    ++cached_plan_count_;
    task_cache_bytes_ += plan.actions.size() * sizeof(PurlwickSolverAction) + kAllocationOverhead;
  }
  return plan;
}

// Starts cheap, then widens whatever the planner says held it back: rings one by one, then the nodes once.
PurlwickTaskSkeletonSearch::MotionPlan PurlwickTaskSkeletonSearch::PlanAndWiden(
    const PurlwickCapturedState& state, int cat) {
  auto& statistics = result_.Statistics;
  const int most_nodes = planner_.NodeCapacity();
  // A capacity of 800 starts at 800 and leaves no nodes to add. A capacity of 20000 starts at 5000
  // and can jump to 20000.
  MotionRequest request{cat, std::min(kInitialMotionNodeLimit, most_nodes), kInitialRelevantRings};
  for (;;) {
    auto attempt = planner_.Plan(state.Bytes, request, budget_);
    ++statistics.MotionPlanningCallCount;
    statistics.MotionPlanningFailureCount += !attempt.Succeeded();
    // Adds no more than the room left below half the int maximum, so the total saturates instead
    // of overflowing.
    statistics.MotionExpandedNodeCount += std::min(
        attempt.ExpandedNodeCount, std::numeric_limits<int>::max() / 2 - statistics.MotionExpandedNodeCount);

    // Every retry raises one of two bounded limits, rings up to the piece count or nodes up to the
    // capacity, so the loop ends. Rings can still widen after the nodes have been raised.
    if (attempt.RelevantScopeIncomplete && request.MaxRelevantRings < level_.PieceCount()) {
      ++request.MaxRelevantRings;
    } else if (attempt.NodeBudgetExhausted && request.NodeLimit < most_nodes) {
      request.NodeLimit = most_nodes;
    } else {
      return {attempt.Status, std::move(attempt.Actions)};
    }
  }
}

// Replaying a few moves costs far less than keeping a state with every cached plan.
PurlwickCapturedState PurlwickTaskSkeletonSearch::Follow(const PurlwickCapturedState& state,
                                                         const MotionPlan& plan) {
  PurlwickCapturedState next = state;
  PurlwickTransitionSummary move;
  for (const auto& action : plan.actions) simulator_.TryApplyAction(next.Bytes, next.Bytes, action, move);
  // The copied hash belongs to the old state. The task and failure maps look states up by this
  // field, so it has to be renewed after the moves.
  next.Hash = PurlwickStateHasher::Compute(next.Bytes);
  budget_.Spend(static_cast<int>(plan.actions.size()));
  return next;
}

void PurlwickTaskSkeletonSearch::RememberFailure(const PurlwickCapturedState& state, int discrepancies) {
  // When the memo is full, a known state can still be updated, since that adds no entry.
  if (failures_.size() * EntryBytes(state) >= kFailureMemoBytes && !failures_.contains(state)) return;
  // Overwriting never lowers the count, because the search returns early when the stored one is
  // already as high.
  failures_[state] = discrepancies;
  result_.Statistics.FailureMemoEntryCount = static_cast<int>(failures_.size());
}

bool PurlwickTaskSkeletonSearch::CheckStop() {
  // Cancellation is tested first, so a search that is both cancelled and out of time reports
  // Stale.
  if (budget_.IsCancelled()) {
    stop_ = PurlwickTaskSkeletonStatus::Stale;
  } else if (budget_.IsExpired()) {
    stop_ = PurlwickTaskSkeletonStatus::Timeout;
  }
  return stop_.has_value();
}

}  // namespace purlwick
