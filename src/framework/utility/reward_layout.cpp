/*
 * Places prizes by index around the origin, filling rows from left to right.
 */
#include "framework/utility/reward_layout.h"

#include "engine/text/ordinal.h"

namespace purlwick {

std::string RewardLayout::OrdinalPlace(int place) { return Ordinal::Place(place); }

Vec2 RewardLayout::GridPosition(int index, int count) {
  constexpr float kX = HalfColumnSpacing, kY = HalfRowSpacing;
  if (count <= 1) return {0, 0};
  if (count == 2) return {index == 0 ? -kX : kX, 0};
  // The third of three has a row to itself, so it sits midway between the columns at (0, -105).
  if (count == 3 && index == 2) return {0, -kY};
  return {index % 2 == 0 ? -kX : kX, index < 2 ? kY : -kY};
}

}  // namespace purlwick
