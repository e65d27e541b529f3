/*
 * Looks for moves that end with the requested cat eaten, taking one candidate eater at a time.
 * Plan puts the request into members that the other methods read, so a planner can run only one
 * plan at a time. For each eater, PlanForTarget chooses which pieces may move and runs Search on
 * growing scopes. Search pops a node, Slide steps a piece away from it through the scratch state,
 * and Keep commits or drops each stop. Expansions add up in result_ across eaters and scopes, so a
 * costly first eater leaves fewer nodes for the next.
 */
#include "puzzle/solver/motion_planner.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace purlwick {
namespace {

constexpr int kExpansionsPerPoll = 128;
// A piece in the way counts as this many moves.
constexpr int kBlockerCost = 3;
// Rings short of the last share an eighth of the nodes, so that a scope that is too narrow fails cheaply.
constexpr int kNarrowRingDivisor = 8;

}  // namespace

// The level is held by reference and must outlive the planner.
PurlwickTargetMotionPlanner::PurlwickTargetMotionPlanner(const PurlwickSolverLevel& level, int node_capacity)
    : level_(level),
      relaxed_(level),
      workspace_(node_capacity, level.Layout().StateStride),
      simulator_(level),
      stepper_(level) {
  relevant_.reserve(level.PieceCount());
  bystanders_.reserve(level.PieceCount());
}

PurlwickTargetMotionResult PurlwickTargetMotionPlanner::Plan(std::span<const uint8_t> state,
                                                             const MotionRequest& request,
                                                             const SearchBudget& budget) {
  if (request.CatIndex < 0 || request.CatIndex >= level_.CatCount()) throw std::out_of_range("catIndex");
  if (request.NodeLimit < 2) throw std::out_of_range("nodeLimit");
  if (request.MaxRelevantRings < 1) throw std::out_of_range("maxRelevantRings");
  root_ = {level_, state};
  request_ = request;
  budget_ = &budget;
  result_ = {};

  result_.Status = PlanForEaters();
  // An earlier eater may have set these flags before a later one succeeded or the budget stopped
  // the plan.
  if (result_.Status != Status::NodeLimit)
    result_.RelevantScopeIncomplete = result_.NodeBudgetExhausted = false;
  budget.Spend(level_.PieceCount());
  return std::move(result_);
}

PurlwickTargetMotionStatus PurlwickTargetMotionPlanner::PlanForEaters() {
  if (const auto stop = StopStatus()) return *stop;
  if (!root_.IsCatAvailable(request_.CatIndex)) return Status::Unreachable;
  relaxed_.Load(root_.Bytes());
  for (const RelaxedEater& eater : relaxed_.SortedEaters(request_.CatIndex)) {
    if (const auto stop = StopStatus()) return *stop;
    target_ = eater.PieceIndex;
    relaxed_.BuildField(target_, request_.CatIndex, field_);
    if (const auto ending = PlanForTarget()) return *ending;
  }
  // The flags pile up over the eaters: one eater that was cut short makes the whole answer
  // NodeLimit, even if the others were searched to the end.
  return result_.RelevantScopeIncomplete || result_.NodeBudgetExhausted ? Status::NodeLimit
                                                                        : Status::Unreachable;
}

// Answers nothing when the next piece should be tried.
std::optional<PurlwickTargetMotionStatus> PurlwickTargetMotionPlanner::PlanForTarget() {
  const int max_rings = request_.MaxRelevantRings;
  // With 12000 nodes and 3 rings this is 12000 / 8 / 3 = 500, so the two narrow rings use at most
  // 1000 and the last ring gets the rest.
  const int narrow_limit = std::max(2, request_.NodeLimit / kNarrowRingDivisor / max_rings);
  const auto nodes_left = [this] { return request_.NodeLimit - result_.ExpandedNodeCount; };
  const auto is_final = [](Status status) {
    return status != Status::Unreachable && status != Status::NodeLimit;
  };

  if (nodes_left() < 2) {
    result_.NodeBudgetExhausted = true;
    return Status::NodeLimit;
  }
  size_t searched_scope = 0;
  Status status = Status::Unreachable;
  for (int rings = 1; rings <= max_rings; ++rings) {
    const size_t scope = SelectRelevantPieces(rings);
    // Scopes only grow with the ring count, so an equal size means the same pieces and nothing new
    // to search. The target alone makes the first scope at least 1, above the initial 0.
    if (scope == searched_scope || nodes_left() < 2) break;
    status = Search(rings < max_rings ? std::min(nodes_left(), narrow_limit) : nodes_left());
    if (is_final(status)) return status;
    searched_scope = scope;
  }

  // The wider call comes first because each call overwrites relevant_, and the search below must
  // run on the pieces within max_rings.
  const size_t wider_scope = SelectRelevantPieces(max_rings + 1);
  const size_t full_scope = SelectRelevantPieces(max_rings);
  result_.RelevantScopeIncomplete |= wider_scope != full_scope;
  // The scope stopped growing early, so its search had only a narrow ring's nodes.
  if (status == Status::NodeLimit && searched_scope == wider_scope && nodes_left() >= 2) {
    status = Search(nodes_left());
    if (is_final(status)) return status;
  }
  // A scope mismatch here means that the nodes ran out before the full scope had its turn.
  result_.NodeBudgetExhausted |= status == Status::NodeLimit || searched_scope != full_scope;
  return {};
}

size_t PurlwickTargetMotionPlanner::SelectRelevantPieces(int rings) {
  // The first ring is what touches the target, its corridor or one of its landings in the root
  // state. Each later ring touches the one before it.
  CellMask frontier = CellsAround(target_);
  frontier |= field_.Corridors[root_.Anchor(target_)];
  for (int anchor : field_.LandingAnchors) frontier |= level_.Footprint(target_, anchor);

  relevant_ = {target_};
  for (int ring = 0; ring < rings; ++ring) {
    const size_t known = relevant_.size();
    CellMask next;
    for (int piece = 0; piece < level_.PieceCount(); ++piece) {
      if (!root_.Footprint(piece).Intersects(frontier) || std::ranges::count(relevant_, piece) > 0) continue;
      relevant_.push_back(piece);
      next |= CellsAround(piece);
    }
    // A ring that adds nothing leaves the next one nothing to touch, so larger ring counts give
    // the same size. PlanForTarget relies on this to stop widening.
    if (relevant_.size() == known) break;
    frontier = next;
  }
  // Search tries pieces in this order, which thus does not depend on the ring that found them.
  std::ranges::sort(relevant_);
  return relevant_.size();
}

CellMask PurlwickTargetMotionPlanner::CellsAround(int piece) const {
  CellMask around;
  root_.Footprint(piece).ForEach([&](int cell) {
    for (auto direction : kSolverDirections) around.Add(level_.Neighbor(cell, direction));
  });
  return around;
}

// Greedy best-first: nodes are ordered by the heuristic alone, and by cost only to break ties.
PurlwickTargetMotionStatus PurlwickTargetMotionPlanner::Search(int node_limit) {
  workspace_.Start(root_.Bytes(), static_cast<float>(EstimateHeuristic(root_)), 0);
  gave_nodes_up_ = false;

  for (int expanded = 0; workspace_.OpenCount() > 0; ++expanded) {
    // Tested only while nodes are open: if the frontier empties on exactly the last allowed
    // expansion, the limit is not reported.
    if (expanded == node_limit) return Status::NodeLimit;
    if (expanded % kExpansionsPerPoll == 0) {
      if (const auto stop = StopStatus()) return *stop;
    }
    const int node = workspace_.PopBest();
    ++result_.ExpandedNodeCount;
    // The TryPreparedStep calls in Slide rely on this having run for the node being expanded.
    stepper_.PrepareNode(workspace_.State(node));

    const int64_t generated_before = result_.Statistics.GeneratedSuccessorCount;
    const PurlwickSolverAction arrival = workspace_.Link(node).Action;
    for (int piece : relevant_) {
      const auto& definition = level_.Pieces()[piece];
      if (StateView(level_, workspace_.State(node)).IsRemoved(piece)) continue;
      for (auto direction : kSolverDirections) {
        const bool undoes_arrival = arrival == PurlwickSolverAction{definition.Id, Opposite(direction)};
        if (definition.Allows(direction) && !undoes_arrival && Slide(node, piece, direction))
          return Status::Succeeded;
      }
    }
    // An expansion with 12 successors spends 13; one with none still spends 1.
    budget_->Spend(1 + static_cast<int>(result_.Statistics.GeneratedSuccessorCount - generated_before));
  }
  // An empty frontier is not taken as proof when some commit came back as other than Added, since
  // a route may have led through a lost node.
  return gave_nodes_up_ ? Status::NodeLimit : Status::Unreachable;
}

// Every stop along the slide is a successor of the node. True when one of them has eaten the cat.
bool PurlwickTargetMotionPlanner::Slide(int node, int piece, PurlwickSolverDirection direction) {
  auto& statistics = result_.Statistics;
  const auto scratch = workspace_.Scratch();
  // Step count and cost grow together: the third stop from a node of cost 5 has StepCount 3 and
  // Cost 8.
  SearchLink link{node, {level_.Pieces()[piece].Id, direction}, 0, workspace_.Link(node).Cost};
  PurlwickTransitionSummary move;
  // From the second step on, source and scratch are the same buffer, so each stop is overwritten
  // by the next and must be kept before the loop goes round.
  for (auto source = workspace_.State(node); !move.HasIrreversibleChange(); source = scratch) {
    ++statistics.GeometryStepwiseDecisionCount;
    const auto step = stepper_.TryPreparedStep(source, scratch, piece, direction);
    if (step == PurlwickMotionGeometryStepStatus::Blocked) break;
    if (step == PurlwickMotionGeometryStepStatus::RequiresFullSimulation) {
      // Only this path fills `move`, so a meal or an irreversible change shows up only after a
      // full simulation.
      ++statistics.FullSimulationCount;
      if (!simulator_.TryMove(source, scratch, piece, direction, move)) break;
    }
    ++statistics.GeneratedSuccessorCount;
    ++link.StepCount;
    ++link.Cost;

    if (move.ConsumedCatCount > 0) {
      // The ban is tested before success, so eating the requested cat first does not count if that
      // cat is flagged. Stops already kept from this slide stay.
      const auto& excluded = request_.ExcludedFirstConsumedCats;
      if (!excluded.empty() && excluded[move.FirstConsumedCatIndex]) break;
      if (StateView(level_, scratch).IsCatConsumed(request_.CatIndex)) {
        // The winning stop is never committed, so the route is built from its link, which names
        // the parent node and the last move.
        result_.Actions = workspace_.RouteThrough(link);
        result_.EaterPieceIndex = target_;
        return true;
      }
    }
    Keep(link);
  }
  return false;
}

void PurlwickTargetMotionPlanner::Keep(const SearchLink& link) {
  // Asked first, so that a state that would be turned down costs no estimate.
  if (!workspace_.ScratchWouldImprove(link.Cost)) return;
  const int estimate = EstimateHeuristic({level_, workspace_.Scratch()});
  // -1 is a marker, not a distance, and must not be queued as a score.
  if (estimate < 0) return;
  const CommitOutcome outcome = workspace_.CommitScratch(link, static_cast<float>(estimate), link.Cost);
  gave_nodes_up_ |= outcome != CommitOutcome::Added;
  result_.Statistics.CommittedNodeCount += outcome != CommitOutcome::Refused;
}

// The target's distance along its corridor, plus the pieces on that corridor and on the least crowded
// landing. -1 when the target is gone or cut off.
int PurlwickTargetMotionPlanner::EstimateHeuristic(StateView state) {
  // A target at distance 4 with 2 pieces on its corridor and 1 on its clearest landing scores 4 +
  // 3 * (2 + 1) = 13. All pieces count here, not just the relevant ones.
  ++result_.Statistics.ExactHeuristicEvaluationCount;
  const int anchor = state.Anchor(target_);
  if (field_.Distances[anchor] < 0) return -1;

  int on_corridor = 0;
  bystanders_.clear();
  for (int piece = 0; piece < level_.PieceCount(); ++piece) {
    if (piece == target_) continue;
    const CellMask& cells = state.Footprint(piece);
    // A piece on the corridor is left out of the landing count, so that none is charged twice.
    if (cells.Intersects(field_.Corridors[anchor])) {
      ++on_corridor;
    } else {
      bystanders_.push_back(&cells);
    }
  }
  // Higher than any real count, as the target is not among the bystanders.
  int on_landing = level_.PieceCount();
  for (int landing : field_.LandingAnchors) {
    const CellMask& cells = level_.Footprint(target_, landing);
    const auto in_the_way = [&](const CellMask* other) { return other->Intersects(cells); };
    on_landing = std::min(on_landing, static_cast<int>(std::ranges::count_if(bystanders_, in_the_way)));
    if (on_landing == 0) break;
  }
  return field_.Distances[anchor] + kBlockerCost * (on_corridor + on_landing);
}

std::optional<PurlwickTargetMotionStatus> PurlwickTargetMotionPlanner::StopStatus() const {
  // Cancellation wins when the budget has also expired.
  if (budget_->IsCancelled()) return Status::Stale;
  if (budget_->IsExpired()) return Status::Timeout;
  return {};
}

}  // namespace purlwick
