// The light hint: not a whole solution, only the way to one next meal after which the cats that are left
// can still fill every piece.
#pragma once

#include <span>

#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick {

class PurlwickSingleEventHintSolver {
 public:
  // EventPrefix, or Solved when that meal wins. Unsolvable says only that no meal was found.
  static PurlwickSolveResult Solve(const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
                                   const PurlwickSolverOptions& options, const SearchBudget& budget,
                                   std::span<const PurlwickSingleEventTargetExclusion> exclusions = {});
};

}  // namespace purlwick
