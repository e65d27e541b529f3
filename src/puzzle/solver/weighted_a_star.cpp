/*
 * Runs a weighted best-first search from a captured state and reports the outcome, with a route if
 * there is one. Solve answers the cases that need no search, then Search pops the best open node
 * and either takes it as a solution or expands it. Expand tries each piece in each direction in
 * the scratch node, and Consider drops the successor, takes it as an event or commits it. Routes
 * pass through PurlwickRouteValidator before they are kept. An Ending that holds a status stops
 * the loop; an empty one lets it go on.
 */
#include "puzzle/solver/weighted_a_star.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "puzzle/solver/feasibility.h"
#include "puzzle/solver/route_validator.h"
#include "puzzle/solver/search_workspace.h"
#include "puzzle/solver/simulator.h"

namespace purlwick {
namespace {

using enum PurlwickSolveStatus;
// Set when the search is over.
using Ending = std::optional<PurlwickSolveStatus>;

constexpr int kExpansionsPerPoll = 32;
constexpr int kSuccessorsPerPoll = 16;

// A weighted sum, not a strict ranking: an opened crate plus an advanced obstacle, 8000 + 5000 =
// 13000, beats one removed goal at 10000.
int EventPriority(const PurlwickTransitionSummary& move) {
  return 10'000 * move.RemovedGoalCount + 8000 * move.OpenedCrateCount + 7000 * move.UnlockedPieceCount +
         6000 * move.ReleasedCombinedGroupCount + 5000 * move.AdvancedObstacleCount +
         4000 * move.ClearedInnerLayerCount + 1000 * move.ConsumedCatCount;
}

// Good for one Run, because the counters in result_ also steer it: the expanded count sets the
// polling rhythm, and the evicted count decides what an empty open list means.
class Search {
 public:
  Search(const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
         const PurlwickSolverOptions& options, const SearchBudget& budget, PurlwickSolveResult& result)
      : level_(level),
        start_(start),
        options_(options),
        budget_(budget),
        result_(result),
        workspace_(options.NodeCapacity, level.Layout().StateStride),
        simulator_(level),
        feasibility_(level) {}

  PurlwickSolveStatus Run() {
    const auto estimate = feasibility_.TryEstimateLowerBound(start_.Bytes);
    if (!estimate) return Unsolvable;
    workspace_.Start(start_.Bytes, Score(*estimate, 0), *estimate);
    result_.GeneratedNodeCount = result_.PeakOpenCount = 1;

    while (workspace_.OpenCount() > 0) {
      // Polled before the first node and then after every 32, as the budget need not be asked for
      // each one.
      if (result_.ExpandedNodeCount % kExpansionsPerPoll == 0 && budget_.ShouldStop()) return Stop();
      const int node = workspace_.PopBest();
      const bool solved = StateView(level_, workspace_.State(node)).IsSolved();
      if (const Ending ending = solved ? TakeSolution(node) : Expand(node)) return *ending;
      ++result_.ExpandedNodeCount;
      // Checked only after the whole expansion, so that all events among this node's successors
      // compete before the search ends.
      if (best_event_) return BestSoFar(EventPrefix);
    }
    // An empty open list proves the board dead only if no node was lost on the way. After a single
    // eviction or refusal the answer is NodeLimit.
    return BestSoFar(result_.EvictedNodeCount == 0 ? Unsolvable : NodeLimit);
  }

 private:
  // With weight 2, estimate 5 and cost 3 the score is 13. A weight above 1 favours nodes that look
  // close to the win, so the first solution may not be the shortest.
  float Score(int estimate, int cost) const {
    return options_.HeuristicWeight * static_cast<float>(estimate) + static_cast<float>(cost);
  }

  Ending Expand(int node) {
    const auto state = workspace_.State(node);
    const int cost = workspace_.Link(node).Cost + 1;
    feasibility_.PrepareParent(state);
    budget_.Spend(level_.PieceCount());

    int successors = 0;
    PurlwickTransitionSummary move;
    for (int piece = 0; piece < level_.PieceCount(); ++piece) {
      for (auto direction : kSolverDirections) {
        if (!simulator_.TryMove(state, workspace_.Scratch(), piece, direction, move)) continue;
        // Only legal moves are counted, so the clock is read at the 1st, 17th, 33rd and so on.
        if (successors++ % kSuccessorsPerPoll == 0 && budget_.IsExpired()) return BestSoFar(Timeout);
        if (const Ending ending = Consider({node, {level_.Pieces()[piece].Id, direction}, 1, cost}, move))
          return ending;
      }
    }
    budget_.Spend(successors);
    return {};
  }

  // The successor is in the scratch node.
  Ending Consider(const SearchLink& link, const PurlwickTransitionSummary& move) {
    // Comes before the estimate, so that a state already known at this cost or less takes no
    // further work.
    if (!workspace_.ScratchWouldImprove(link.Cost)) {
      ++result_.DuplicateNodeCount;
      return {};
    }
    const std::optional<int> estimate = move.HasIrreversibleChange()
                                            ? feasibility_.TryEstimateLowerBound(workspace_.Scratch())
                                            : feasibility_.EstimateAfterDisplacement(workspace_.Scratch());
    // Events are never committed as nodes. One without an estimate still competes, with
    // DeadEstimate as its last ranking key.
    if (options_.AllowEventPrefixFallback && move.HasHintEvent()) {
      return TakeEvent(link, move, estimate.value_or(PurlwickSolverFeasibility::DeadEstimate));
    }
    if (!estimate) return {};

    const CommitOutcome outcome = workspace_.CommitScratch(link, Score(*estimate, link.Cost), *estimate);
    // Any outcome but Added counts as a loss, and any but Refused as a new node, so one commit can
    // raise both counters.
    result_.EvictedNodeCount += outcome != CommitOutcome::Added;
    result_.GeneratedNodeCount += outcome != CommitOutcome::Refused;
    result_.PeakOpenCount = std::max(result_.PeakOpenCount, workspace_.OpenCount());
    return {};
  }

  Ending TakeSolution(int node) {
    const SearchLink& link = workspace_.Link(node);
    const auto hashes = HashesThrough(link, workspace_.State(node));
    auto check = PurlwickRouteValidator::ValidateAndCompress(level_, start_, workspace_.RouteThrough(link),
                                                             hashes, &budget_);
    if (!check) return Reject(check);
    KeepSolution(std::move(check));
    // When the search goes on, the kept route is still what BestSoFar returns at a later timeout,
    // node limit or empty open list.
    return options_.ContinueAfterFirstSolution ? Ending() : BestSoFar(Solved);
  }

  Ending TakeEvent(const SearchLink& link, const PurlwickTransitionSummary& move, int estimate) {
    const auto hashes = HashesThrough(link, workspace_.Scratch());
    auto check = PurlwickRouteValidator::ValidateEventPrefix(level_, start_, workspace_.RouteThrough(link),
                                                             hashes, &budget_);
    if (!check) return Reject(check);
    // An event that also wins the level is kept as a solution and ends the search, whatever
    // ContinueAfterFirstSolution says.
    if (check.Solved) {
      KeepSolution(std::move(check));
      return BestSoFar(Solved);
    }
    // The smallest tuple wins, hence the negated priority. Candidates come from one expansion and
    // share a cost, so equal priorities fall to the lower estimate, and a full tie keeps the
    // earlier move.
    const std::tuple rank(-EventPriority(move), link.Cost, estimate);
    if (!best_event_ || rank < best_event_rank_) {
      best_event_ = std::move(check);
      best_event_rank_ = rank;
    }
    return {};
  }

  void KeepSolution(PurlwickRouteCheck check) {
    if (!best_solution_) result_.FirstSolutionMilliseconds = budget_.ElapsedMilliseconds();
    if (!best_solution_ || check.Route.size() < best_solution_->Route.size())
      best_solution_ = std::move(check);
  }

  // One hash for each link of the route, in playing order and without the start. For start, A, B,
  // last it collects last, B, A and reverses them. The link must have a parent, which holds
  // because Solve answers a solved start before any search.
  std::vector<uint64_t> HashesThrough(const SearchLink& link, std::span<const uint8_t> last) const {
    std::vector<uint64_t> hashes = {PurlwickStateHasher::Compute(last)};
    for (int node = link.Parent; workspace_.Link(node).Parent >= 0; node = workspace_.Link(node).Parent) {
      hashes.push_back(PurlwickStateHasher::Compute(workspace_.State(node)));
    }
    std::ranges::reverse(hashes);
    return hashes;
  }

  PurlwickSolveStatus Reject(const PurlwickRouteCheck& check) {
    // Validation runs on the same budget, so a failed check may only mean that it was stopped.
    // That is ruled out before the route is called invalid.
    if (budget_.ShouldStop()) return Stop();
    result_.Error = check.Error;
    return ValidationFailed;
  }

  // Cancelling drops even a solution already found, while a timeout still delivers the best route.
  PurlwickSolveStatus Stop() { return budget_.IsCancelled() ? Stale : BestSoFar(Timeout); }

  // A solution goes before an event, and the given status is used only when there is neither.
  PurlwickSolveStatus BestSoFar(PurlwickSolveStatus otherwise) {
    const auto& best = best_solution_ ? best_solution_ : best_event_;
    if (!best) return otherwise;
    best->CopyRouteTo(result_);
    return best->Solved ? Solved : EventPrefix;
  }

  const PurlwickSolverLevel& level_;
  const PurlwickCapturedState& start_;
  const PurlwickSolverOptions& options_;
  const SearchBudget& budget_;
  PurlwickSolveResult& result_;
  PurlwickSearchWorkspace workspace_;
  PurlwickSolverSimulator simulator_;
  PurlwickSolverFeasibility feasibility_;
  std::optional<PurlwickRouteCheck> best_solution_;
  std::optional<PurlwickRouteCheck> best_event_;
  std::tuple<int, int, int> best_event_rank_;
};

}  // namespace

PurlwickSolveResult PurlwickWeightedAStar::Solve(const PurlwickSolverLevel& level,
                                                 const PurlwickCapturedState& start,
                                                 const PurlwickSolverOptions& options,
                                                 const SearchBudget& budget) {
  PurlwickSolveResult result{.RootStateHash = start.Hash};
  // Must come first, since StateView reads the bytes by the level's layout.
  if (!level.Fits(start)) {
    result.Status = InvalidState;
  } else if (StateView(level, start.Bytes).IsSolved()) {
    result.Status = AlreadySolved;
  } else if (budget.ShouldStop()) {
    result.Status = budget.StopStatus();
  } else {
    result.Status = Search(level, start, options, budget, result).Run();
  }
  // Search ends this way when the start has no estimate or when the open list runs dry with no
  // node lost.
  if (result.Status == Unsolvable) {
    result.HasCompleteUnsolvabilityProof = true;
    result.UnsolvabilityProof = "flat-exhaustive";
  }
  result.TotalMilliseconds = result.DeliveredMilliseconds = budget.ElapsedMilliseconds();
  return result;
}

}  // namespace purlwick
