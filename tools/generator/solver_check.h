// The game's own solver on a level. It is timed by work done, so that the answers are the same on any
// machine, and given only a fraction of its budgets, so that a level that passes is quick on a slow one.
#pragma once

#include <span>

#include "puzzle/solver/solve_result.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick::generator {

PurlwickSolveResult SolveAsAudit(const PurlwickSolverLevel& level);
PurlwickSolvabilityVerdict CheckForDeadBoard(const PurlwickSolverLevel& level,
                                             const PurlwickCapturedState& state);

// Whether the light hint has an answer before every drag of the route.
bool HasHintsAllAlong(const PurlwickSolverLevel& level, std::span<const PurlwickSolverAction> route);

}  // namespace purlwick::generator
