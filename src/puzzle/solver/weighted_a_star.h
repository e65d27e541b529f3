// The flat search: best-first over single-cell moves, within a fixed number of nodes. It is the only
// search whose running dry proves a board dead. With AllowEventPrefixFallback it stops at the first
// visible progress instead of the win.
#pragma once

#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick {

class PurlwickWeightedAStar {
 public:
  static PurlwickSolveResult Solve(const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
                                   const PurlwickSolverOptions& options, const SearchBudget& budget);
};

}  // namespace purlwick
