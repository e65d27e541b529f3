/*
 * Maps the text names of obstacles to their numbered kinds through one shared, read-only table.
 */
#include "puzzle/rules/obstacle_kinds.h"

namespace purlwick {

const std::map<std::string, PurlwickObstaclePresentationKind, std::less<>>& ObstacleMappping::ObstacleDic() {
  using enum PurlwickObstaclePresentationKind;
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // std::less<> permits lookups by string view without a temporary string.
  static const std::map<std::string, PurlwickObstaclePresentationKind, std::less<>> kKinds{
      {"CardBox", CardBox},
      {"ArrowHole", ArrowHole},
      {"Layer", Layer},
      {"CombinedHoles", CombinedHoles},
      {"LockedHoleAndKeys", LockedHoleAndKeys},
      {"Tower", Tower},
      {"StarHole", StarHole},
      {"FrozenHole", FrozenHole},
      {"Stone", Stone},
      {"Crates", Crates},
      {"ColorFloor", ColorFloor},
      {"MysteryBlock", MysteryBlock},
      {"CatGates", CatGates},
      {"Ropes", Ropes},
      {"Bomb", Bomb},
  };
  return kKinds;
}

}  // namespace purlwick
