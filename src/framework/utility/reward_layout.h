// How a settlement popup shows a place and its prizes: the place as the language writes it over the prizes,
// and the prizes around the middle of their box, one alone, two side by side, three or four in a 2 × 2 grid.
#pragma once

#include <string>

#include "base/math.h"

namespace purlwick {

class RewardLayout {
 public:
  // Half the distances between prize columns and rows.
  static constexpr float HalfColumnSpacing = 115, HalfRowSpacing = 105;

  // "1st", "2nd", "11th", "21st" in English, "1." in German, "1位" in Japanese; "-" below 1.
  static std::string OrdinalPlace(int place);
  // The centre of prize `index` of `count`; a popup shows four at most.
  static Vec2 GridPosition(int index, int count);
};

}  // namespace purlwick
