#include "framework/utility/reward_layout.h"

#include "base/format.h"

namespace purlwick {

std::string RewardLayout::OrdinalPlace(int place) {
  if (place < 1) return "-";
  const int hundred = place % 100;
  if (hundred >= 11 && hundred <= 13) return Format("{0}th", place);
  switch (place % 10) {
    case 1: return Format("{0}st", place);
    case 2: return Format("{0}nd", place);
    case 3: return Format("{0}rd", place);
    default: return Format("{0}th", place);
  }
}

Vec2 RewardLayout::GridPosition(int index, int count) {
  constexpr float kX = HalfColumnSpacing, kY = HalfRowSpacing;
  if (count <= 1) return {0, 0};
  if (count == 2) return {index == 0 ? -kX : kX, 0};
  if (count == 3 && index == 2) return {0, -kY};
  return {index % 2 == 0 ? -kX : kX, index < 2 ? kY : -kY};
}

}  // namespace purlwick
