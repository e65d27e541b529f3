// The game's own solver on a level, timed by work done, so that the answers are the same on any machine.
#pragma once

#include "puzzle/solver/solve_result.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick::generator {

// The audit's search.
PurlwickSolveResult SolveAsAudit(const PurlwickSolverLevel& level);

PurlwickSolvabilityVerdict CheckForDeadBoard(const PurlwickSolverLevel& level,
                                             const PurlwickCapturedState& state);

// Whether the light hint, the dead-board check and the audit all answer at once.
bool SuitsSolver(const PurlwickSolverLevel& level);

}  // namespace purlwick::generator
