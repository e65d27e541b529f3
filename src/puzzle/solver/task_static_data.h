// Which pieces could ever eat each cat, worked out once for the planners. Queue places and gates are in
// the level's definitions, and why a piece cannot move is a question for StateView.
#pragma once

#include <span>
#include <vector>

#include "puzzle/solver/solver_level.h"

namespace purlwick {

class PurlwickTaskStaticData {
 public:
  explicit PurlwickTaskStaticData(const PurlwickSolverLevel& level);

  // In piece order; none for a pinata. Layers finished since the level was compiled still count.
  std::span<const int> GetCandidatePieceIndexes(int cat) const { return candidates_[cat]; }

 private:
  std::vector<std::vector<int>> candidates_;
};

}  // namespace purlwick
