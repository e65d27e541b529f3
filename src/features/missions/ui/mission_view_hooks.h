// What the missions' screens ask of home that a peer may not reach itself: the flight of points from a row to
// the bar. Boot plugs it in; without it the points arrive at once.
#pragma once

#include <functional>
#include <memory>

#include "base/math.h"
#include "base/ref.h"

namespace purlwick {

class AssetScope;

struct MissionViewHooks {
  // Flies `count` point icons from `start` to `end`, in the world; `on_first_arrival` runs once, when the
  // first lands. The flight belongs to `owner`.
  std::function<void(Vec2 start, Vec2 end, int count, Owner owner, std::shared_ptr<AssetScope> scope,
                     std::function<void()> on_first_arrival)>
      fly_points;
  // Stops the owner's flights where they are.
  std::function<void(Owner owner)> stop_flights;

  static MissionViewHooks& Current() {
    static MissionViewHooks hooks;
    return hooks;
  }
};

}  // namespace purlwick
