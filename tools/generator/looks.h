// The search's taste. The points mean nothing alone: they only rank drafts of one level.
#pragma once

#include "generator/planner.h"

namespace purlwick::generator {

// For cats in clusters and pieces of varied shape, against cats that start next to their own piece and
// against wide stretches of bare floor.
int Looks(const MvpLevelConfig& level);

// The share of the floor that starts empty and that the route never touches.
int IdleFloorPercent(const PurlwickSolverLevel& level, const Plan& plan);

}  // namespace purlwick::generator
