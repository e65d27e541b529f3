// Plays a board as a person does: fill a piece in one drag when possible, take what cats there are when
// not, and shuffle pieces about only when nothing can eat. Its routes are the ones shipped, and how often
// it has to shuffle is the measure of a level's difficulty.
#pragma once

#include <memory>
#include <vector>

#include "puzzle/solver/solver_level.h"

namespace purlwick::generator {

struct Plan {
  bool won = false;
  std::vector<PurlwickSolverAction> route;
  int cats_eaten = 0;
  int drags = 0;
  int asides = 0;       // drags that eat nothing
  int longest_jam = 0;  // the most asides in a row

  // In drags: an aside has to be thought of, so it counts as three.
  int Effort() const { return drags + 2 * asides; }
};

// Throws std::invalid_argument with the solver's complaint.
std::shared_ptr<const PurlwickSolverLevel> Compile(const MvpLevelConfig& config);

// One play-through, which never takes a meal back. It gives up on a jam after looking at `patience` boards.
Plan PlayOnce(const PurlwickSolverLevel& level, int patience);

// The easiest of several careful play-throughs; not won if none of them was.
Plan PlayBest(const PurlwickSolverLevel& level, int tries, int patience);

// The play-through that a level ships with.
inline constexpr int kShippedPatience = 6000;
inline Plan PlayShipped(const PurlwickSolverLevel& level) { return PlayBest(level, 24, kShippedPatience); }

// How many careless play-throughs in `tries` get stuck.
int CountDeadEnds(const PurlwickSolverLevel& level, int tries, int patience);

}  // namespace purlwick::generator
