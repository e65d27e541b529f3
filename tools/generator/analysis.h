// Questions about a level that say whether it is worth playing. The search asks them of its drafts, and
// the tests of what is shipped.
#pragma once

#include "generator/elements.h"
#include "generator/planner.h"

namespace purlwick::generator {

// The share of the floor that starts under a piece, a cat or a crate.
int FillPercent(const MvpLevelConfig& level);
int ColorCount(const MvpLevelConfig& level);

// The cats that could be eaten if pieces passed through one another. Fewer than all proves a level dead.
int CountReachableCats(const PurlwickSolverLevel& level);

// True only when it is proven that no series of drags that each end in a meal wins.
bool NeedsAside(const PurlwickSolverLevel& level);

// Every cell that a piece stands on at some time.
CellMask CellsCrossed(const PurlwickSolverLevel& level, const Plan& plan);

// Whether the element changes the play: the way to win without it does not work with it. On the given
// route a stone must be moved, and a coloured floor crossed.
bool Matters(const MvpLevelConfig& level, Element element, const Plan& plan);

}  // namespace purlwick::generator
