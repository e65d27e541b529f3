// The task search as a solver: a complete route, found cat by cat. It copes with large boards on which
// the flat search drowns, but its Unsolvable is never a proof.
#pragma once

#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick {

class PurlwickTaskMotionSolver {
 public:
  static constexpr int DefaultMaximumDiscrepancy = 6;

  // A board that is already solved answers Solved, with an empty route.
  static PurlwickSolveResult Solve(const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
                                   const PurlwickSolverOptions& options, const SearchBudget& budget);
};

}  // namespace purlwick
