// Finds moves that get one given cat eaten. For each piece that could eat it, the relaxed board gives a
// corridor; a greedy search over real states then moves only the pieces in that corridor, and widens to
// their neighbours ring by ring.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "puzzle/solver/geometry_stepper.h"
#include "puzzle/solver/relaxed_board.h"
#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/search_workspace.h"
#include "puzzle/solver/simulator.h"

namespace purlwick {

struct PurlwickTargetMotionStatistics {
  int64_t GeneratedSuccessorCount = 0;
  int64_t CommittedNodeCount = 0;
  int64_t ExactHeuristicEvaluationCount = 0;
  int64_t GeometryStepwiseDecisionCount = 0;
  int64_t FullSimulationCount = 0;
};

struct PurlwickTargetMotionResult {
  PurlwickTargetMotionStatus Status = PurlwickTargetMotionStatus::Unreachable;
  std::vector<PurlwickSolverAction> Actions;
  int ExpandedNodeCount = 0;
  int EaterPieceIndex = -1;  // the piece planned for; another may have got the cat first
  // After NodeLimit these say what could help: more rings, more nodes.
  bool RelevantScopeIncomplete = false;
  bool NodeBudgetExhausted = false;
  PurlwickTargetMotionStatistics Statistics;

  bool Succeeded() const { return Status == PurlwickTargetMotionStatus::Succeeded; }
};

struct MotionRequest {
  int CatIndex = 0;
  int NodeLimit = 0;  // expansions, over all pieces and rings; at least 2
  int MaxRelevantRings = 3;
  // Empty, or a flag per cat: a move whose first meal is flagged is never made.
  std::span<const uint8_t> ExcludedFirstConsumedCats;
};

// Reuses its memory from plan to plan, so each search has its own.
class PurlwickTargetMotionPlanner {
 public:
  static constexpr int MaximumMotionNodeLimit = 20'000;

  PurlwickTargetMotionPlanner(const PurlwickSolverLevel& level, int node_capacity);

  int NodeCapacity() const { return workspace_.NodeCapacity(); }

  PurlwickTargetMotionResult Plan(std::span<const uint8_t> state, const MotionRequest& request,
                                  const SearchBudget& budget);

 private:
  using Status = PurlwickTargetMotionStatus;

  Status PlanForEaters();
  std::optional<Status> PlanForTarget();
  size_t SelectRelevantPieces(int rings);
  CellMask CellsAround(int piece) const;

  Status Search(int node_limit);
  bool Slide(int node, int piece, PurlwickSolverDirection direction);
  void Keep(const SearchLink& link);
  int EstimateHeuristic(StateView state);
  std::optional<Status> StopStatus() const;

  const PurlwickSolverLevel& level_;
  RelaxedBoard relaxed_;
  PurlwickSearchWorkspace workspace_;
  PurlwickSolverSimulator simulator_;
  PurlwickMotionGeometryStepper stepper_;

  // Of the plan in progress.
  StateView root_;
  MotionRequest request_;
  const SearchBudget* budget_ = nullptr;
  PurlwickTargetMotionResult result_;
  int target_ = 0;  // the piece being planned for
  MotionField field_;
  std::vector<int> relevant_;  // ascending
  std::vector<const CellMask*> bystanders_;
  bool gave_nodes_up_ = false;
};

}  // namespace purlwick
