// A solver route as the steps that the headless player and route files take.
#pragma once

#include <span>

#include "puzzle/rules/route.h"
#include "puzzle/solver/solver_action.h"

namespace purlwick {

inline Route ToEngineRoute(std::span<const PurlwickSolverAction> actions) {
  Route route;
  for (const auto& action : actions)
    route.push_back(RouteStep::Move(action.PieceId, ToOffset(action.Direction)));
  return route;
}

}  // namespace purlwick
