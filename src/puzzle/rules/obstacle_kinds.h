// The kinds of obstacle that are introduced to the player, once each. The save stores their numbers.
#pragma once

#include <map>
#include <string>

namespace purlwick {

// 0 stands for no kind.
enum class PurlwickObstaclePresentationKind : int {
  CardBox = 1,
  ArrowHole,
  Layer,
  CombinedHoles,
  LockedHoleAndKeys,
  Tower,
  StarHole,
  FrozenHole,
  Stone,
  Crates,
  ColorFloor,
  MysteryBlock,
  CatGates,
  Ropes,
  Bomb,
};

struct ObstacleMappping {
  // By the names that the activity tables use.
  static const std::map<std::string, PurlwickObstaclePresentationKind, std::less<>>& ObstacleDic();
};

}  // namespace purlwick
