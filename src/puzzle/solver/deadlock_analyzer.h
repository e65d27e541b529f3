// A cheap proof that a board is dead: a cat that is needed lies where no piece that wants it could ever
// go, even with everything that moves or wears away taken off the board.
#pragma once

#include <optional>
#include <string>

#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick {

class PurlwickDeadlockStaticAnalyzer {
 public:
  // The text of the proof. Nothing means only that none was found.
  static std::optional<std::string> TryProveUnsolvable(const PurlwickSolverLevel& level,
                                                       const PurlwickCapturedState& start,
                                                       const SearchBudget& budget);
};

}  // namespace purlwick
