// What level loading must ask the screens above it. Boot plugs the answers in; the defaults stand for
// "not there".
#pragma once

#include <functional>
#include <optional>

#include "puzzle/rules/obstacle_kinds.h"

namespace purlwick {

class MvpLevelRuntime;

struct LevelHooks {
  // The first kind of obstacle on the board that the player has not been introduced to.
  std::function<std::optional<PurlwickObstaclePresentationKind>(const MvpLevelRuntime&)>
      first_unshown_obstacle = [](const MvpLevelRuntime&) { return std::nullopt; };
  std::function<bool()> is_journey_play = [] { return false; };

  static LevelHooks& Current() {
    static LevelHooks hooks;
    return hooks;
  }
};

}  // namespace purlwick
