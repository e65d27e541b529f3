/*
 * Looks for one next meal rather than a whole solution. Cats that some piece could eat are ranked
 * by an estimated cost, and a scheduler turns that ranking into motion-planning attempts, each
 * with its own node limit and deadline. A plan that the scheduler accepts is replayed from the
 * start state and cut at its first meal, then must pass the feasibility and exclusion checks
 * before its route reaches the result. A plan that fails there only sends control back to the
 * scheduler. Planner, validator and loop share one budget, and every attempt is recorded in the
 * result, whether or not it led anywhere.
 */
#include "puzzle/solver/single_event_solver.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "puzzle/solver/candidate_scheduler.h"
#include "puzzle/solver/feasibility.h"
#include "puzzle/solver/motion_planner.h"
#include "puzzle/solver/route_validator.h"

namespace purlwick {
namespace {

using enum PurlwickSolveStatus;
using Attempt = PurlwickSingleEventScheduledAttempt;

constexpr int kRelevantRings = 3;

// Both numbers are indices into the level's tables; ids are looked up only for reporting.
struct Candidate {
  int cat;
  int piece;
  // Nearest first; then one that finishes its piece, works a mechanism, or has a long queue behind it.
  std::tuple<int, bool, int, int, int> rank;
};

// Good for one Run: exclusions and the counters in the result pile up and are not reset. It keeps
// references to the level, start state, budget and result, so all four must outlive it.
class Search {
 public:
  Search(const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
         const PurlwickSolverOptions& options, const SearchBudget& budget, PurlwickSolveResult& result)
      : level_(level),
        start_(start),
        budget_(budget),
        result_(result),
        planner_(level,
                 std::clamp(options.NodeCapacity, 2, PurlwickTargetMotionPlanner::MaximumMotionNodeLimit)),
        feasibility_(level),
        excluded_cats_(level.CatCount()) {}

  PurlwickSolveStatus Run(std::span<const PurlwickSingleEventTargetExclusion> exclusions) {
    for (const auto& exclusion : exclusions) {
      // An exclusion that is invalid or names a cat this level lacks is skipped, not treated as an
      // error.
      const int cat = level_.GetCatIndex(exclusion.CatId);
      if (!exclusion.IsValid() || cat < 0) continue;
      excluded_cats_[cat] = true;
      excluded_ids_.push_back(exclusion.CatId);
    }
    // Must follow the loop above, because it leaves out the cats marked there.
    const std::vector<Candidate> candidates = BuildCandidates();
    result_.SingleEventCandidateCount = static_cast<int>(candidates.size());

    PurlwickSingleEventCandidateScheduler scheduler(
        result_.SingleEventCandidateScheduleMode, result_.SingleEventCandidateCount, planner_.NodeCapacity(),
        budget_.Started(), budget_.Deadline());
    while (!budget_.ShouldStop()) {
      const auto attempt = scheduler.TryGetNext(budget_.Now());
      if (!attempt) return OutOfCandidates();
      // CandidateRank indexes the sorted list, so the list must keep its order for the whole run.
      if (const auto ending = Try(candidates[attempt->CandidateRank], *attempt, scheduler)) return *ending;
    }
    return budget_.StopStatus();
  }

 private:
  std::vector<Candidate> BuildCandidates() const {
    const StateView state(level_, start_.Bytes);
    RelaxedBoard relaxed(level_);
    relaxed.Load(start_.Bytes);
    std::vector<Candidate> candidates;
    // When the budget stops this loop the list is incomplete, but Run checks the budget again
    // before it schedules anything.
    for (int index = 0; index < level_.CatCount() && !budget_.ShouldStop(); ++index) {
      if (excluded_cats_[index] || !state.IsCatAvailable(index)) continue;
      // A cat for which the relaxed board finds no eater never becomes a candidate.
      const auto eater = relaxed.TryEstimateRelaxedCost(index);
      if (!eater) continue;
      const auto& cat = level_.Cats()[index];
      const int mechanisms = cat.HasKey + cat.HasHand + cat.HasScissors;
      // Tuples compare from left to right with smaller first, so whatever should come early is
      // negated. At equal cost, a cat that finishes its piece holds false and beats one holding
      // true; after that, two mechanisms (-2) beat one (-1), and a queue of 5 (-5) beats a queue
      // of 2 (-2).
      candidates.push_back({index,
                            eater->PieceIndex,
                            {eater->Cost, !state.WouldCompleteWithOneCat(eater->PieceIndex), -mechanisms,
                             -cat.CatsBehind, cat.Id}});
    }
    // Level order among equals, as if each had been inserted after those not greater.
    std::ranges::sort(candidates, {}, [](const Candidate& c) { return std::tie(c.rank, c.cat); });
    return candidates;
  }

  // Answers nothing when the next attempt should follow.
  std::optional<PurlwickSolveStatus> Try(const Candidate& candidate, const Attempt& attempt,
                                         PurlwickSingleEventCandidateScheduler& scheduler) {
    const SolverTicks began = budget_.Now();
    const auto plan =
        planner_.Plan(start_.Bytes, {candidate.cat, attempt.NodeLimit, kRelevantRings, excluded_cats_},
                      budget_.Until(attempt.DeadlineTimestamp));
    // One reading serves both the diagnostics and the scheduler, so they agree on when the attempt
    // ended.
    const SolverTicks finished = budget_.Now();
    // Has to come before Validate, which marks a rejected plan on the last diagnostic and relies
    // on that being this attempt's.
    Record(candidate, attempt, plan, began, finished);

    // Timeout and Stale end the whole run. Continue falls through to the empty answer, the same
    // one that Validate gives for a plan it turns down.
    switch (scheduler.Report(attempt, plan.Status, plan.ExpandedNodeCount, finished)) {
      case PurlwickSingleEventScheduleDecision::ValidateSuccess: return Validate(plan);
      case PurlwickSingleEventScheduleDecision::ReturnTimeout: return Timeout;
      case PurlwickSingleEventScheduleDecision::ReturnStale: return Stale;
      case PurlwickSingleEventScheduleDecision::Continue: break;
    }
    return {};
  }

  // The hint is the plan's first meal, which need not be the cat that it was made for.
  std::optional<PurlwickSolveStatus> Validate(const PurlwickTargetMotionResult& plan) {
    const auto prefix =
        PurlwickRouteValidator::TryBuildConsumedCatPrefix(level_, start_, plan.Actions, &budget_);
    // Overwritten by each replay, so OutOfCandidates sees only the outcome of the latest one.
    last_replay_error_ = prefix.Error;
    if (!prefix) return {};
    // A prefix that already wins skips the feasibility test, since no piece is left to fill.
    const bool feasible = prefix.Solved || feasibility_.CanStillComplete(prefix.FinalState.Bytes);
    // An answer found as the time ran out comes too late to be shown.
    if (budget_.ShouldStop()) return budget_.StopStatus();
    if (!feasible) {
      result_.SingleEventAttemptDiagnostics.back().RejectedBySupplyMatching = true;
      return {};
    }
    // Compares the cat eaten in the replay, not the one planned for. It runs after the feasibility
    // test, so an excluded meal that is also infeasible still gets its diagnostic mark.
    if (std::ranges::count(excluded_ids_, prefix.ConsumedCatId) > 0) return {};
    // The route is copied only here, after every check, so a rejected plan leaves none of its
    // steps in the result.
    prefix.CopyRouteTo(result_);
    result_.SingleEventSelectedCatId = prefix.ConsumedCatId;
    result_.SingleEventSelectedPieceId = prefix.ConsumedPieceId;
    return prefix.Solved ? Solved : EventPrefix;
  }

  // NodeLimit takes precedence: if a full attempt ran out of nodes, a meal may still exist, and
  // any replay error is left unreported. A probe that hit its smaller limit does not count.
  // Otherwise a remaining replay error gives ValidationFailed, and none gives Unsolvable.
  PurlwickSolveStatus OutOfCandidates() {
    const auto hit_full_limit = [](const PurlwickSingleEventAttemptDiagnostic& attempt) {
      return attempt.Stage == PurlwickSingleEventAttemptStage::Full &&
             attempt.Status == PurlwickTargetMotionStatus::NodeLimit;
    };
    if (std::ranges::any_of(result_.SingleEventAttemptDiagnostics, hit_full_limit)) return NodeLimit;
    result_.Error = last_replay_error_;
    return last_replay_error_.empty() ? Unsolvable : ValidationFailed;
  }

  void Record(const Candidate& candidate, const Attempt& attempt, const PurlwickTargetMotionResult& plan,
              SolverTicks began, SolverTicks finished) {
    const bool probe = attempt.Stage == PurlwickSingleEventAttemptStage::Probe;
    const auto& counts = plan.Statistics;
    // For this solver a generated node is one attempt, while expanded nodes are summed over the
    // planner's work. Three attempts of 200 expansions each give 3 generated and 600 expanded; the
    // planner's own successors are counted separately below.
    result_.GeneratedNodeCount = ++result_.SingleEventAttemptCount;
    result_.ExpandedNodeCount += plan.ExpandedNodeCount;
    ++(probe ? result_.SingleEventProbeAttemptCount : result_.SingleEventFullAttemptCount);
    (probe ? result_.SingleEventProbeExpandedNodeCount : result_.SingleEventFullExpandedNodeCount) +=
        plan.ExpandedNodeCount;
    result_.SingleEventGeneratedSuccessorCount += counts.GeneratedSuccessorCount;
    result_.SingleEventCommittedNodeCount += counts.CommittedNodeCount;
    result_.SingleEventExactHeuristicEvaluationCount += counts.ExactHeuristicEvaluationCount;
    result_.SingleEventGeometryStepwiseDecisionCount += counts.GeometryStepwiseDecisionCount;
    result_.SingleEventFullSimulationCount += counts.FullSimulationCount;
    // EndedByProbeDeadline separates a probe that used up its slice from a run that used up its
    // budget. With a probe deadline at 100 and a budget deadline at 1000, finishing at 120 sets
    // it, while finishing at 90 or at 1000 does not.
    result_.SingleEventAttemptDiagnostics.push_back(
        {.CandidateRank = attempt.CandidateRank,
         .Stage = attempt.Stage,
         .CatId = level_.Cats()[candidate.cat].Id,
         .EstimatedPieceId = level_.Pieces()[candidate.piece].Id,
         .NodeLimit = attempt.NodeLimit,
         .Status = plan.Status,
         .ExpandedNodeCount = plan.ExpandedNodeCount,
         .GeneratedSuccessorCount = counts.GeneratedSuccessorCount,
         .CommittedNodeCount = counts.CommittedNodeCount,
         .ExactHeuristicEvaluationCount = counts.ExactHeuristicEvaluationCount,
         .RelevantScopeIncomplete = plan.RelevantScopeIncomplete,
         .NodeBudgetExhausted = plan.NodeBudgetExhausted,
         .EndedByProbeDeadline =
             probe && finished >= attempt.DeadlineTimestamp && finished < budget_.Deadline(),
         .ElapsedMilliseconds = SearchBudget::Milliseconds(began, finished)});
  }

  const PurlwickSolverLevel& level_;
  const PurlwickCapturedState& start_;
  const SearchBudget& budget_;
  PurlwickSolveResult& result_;
  PurlwickTargetMotionPlanner planner_;
  PurlwickSolverFeasibility feasibility_;
  std::vector<uint8_t> excluded_cats_;
  std::vector<int> excluded_ids_;  // a meal of one of these is no answer, whichever cat it was planned for
  std::string last_replay_error_;
};

}  // namespace

PurlwickSolveResult PurlwickSingleEventHintSolver::Solve(
    const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
    const PurlwickSolverOptions& options, const SearchBudget& budget,
    std::span<const PurlwickSingleEventTargetExclusion> exclusions) {
  // The schedule mode is stored now because Search reads it from the result, not from the options.
  PurlwickSolveResult result{.RootStateHash = start.Hash,
                             .UsedSingleEventSearch = true,
                             .SingleEventCandidateScheduleMode = options.SingleEventScheduleMode};
  // The length check comes first, since the later branches read the bytes by the level's layout.
  if (!level.Fits(start)) {
    result.Invalidate(InvalidState, "捕获状态长度与关卡布局不匹配。");
  } else if (budget.ShouldStop()) {
    result.Status = budget.StopStatus();
  } else if (StateView(level, start.Bytes).IsSolved()) {
    result.Status = AlreadySolved;
  } else {
    result.Status = Search(level, start, options, budget, result).Run(exclusions);
  }
  // Set on every path, so a rejected or already solved state also reports its time.
  result.TotalMilliseconds = result.DeliveredMilliseconds = budget.ElapsedMilliseconds();
  if (result.HasHint()) result.FirstSolutionMilliseconds = result.TotalMilliseconds;
  return result;
}

}  // namespace purlwick
