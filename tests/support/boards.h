// Small boards for tests, built a line at a time:
//
//   MvpLevelConfig level = OpenBoard(3, 1);
//   AddPiece(level, {0, 0}, kRed, 1).hasStar = true;
//   AddCat(level, {1, 0}, kRed);
//
// Pieces and board cats are numbered from 1 in the order added. A returned reference lasts until the
// next addition of its kind.
#pragma once

#include <vector>

#include "puzzle/rules/level_config.h"

namespace purlwick::test {

// These helpers fill a level configuration in place, with no check that cells are free or inside
// the board. OpenBoard makes the floor, the Add functions append to the level's lists and hand
// back the new entry, and Lock, GiveInnerLayer, GiveKey and GiveScissors then change such an
// entry.
inline constexpr ElementColor kRed = ElementColor::Red_01;
inline constexpr ElementColor kYellow = ElementColor::Yellow_02;
inline constexpr ElementColor kBlue = ElementColor::Blue_08;

// Rows count downwards, so up is a step to a smaller y.
inline constexpr Cell kUp{0, -1};
inline constexpr Cell kRight{1, 0};
inline constexpr Cell kDown{0, 1};
inline constexpr Cell kLeft{-1, 0};

// Floor is listed row by row: OpenBoard(2, 2) gives (0,0), (1,0), (0,1), (1,1).
inline MvpLevelConfig OpenBoard(int width, int height) {
  MvpLevelConfig level{.width = width, .height = height};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) level.emptyCells.push_back({x, y});
  }
  return level;
}

// The id is the list's size before the addition plus one. Stones and crates come through here too,
// so a stone added after one piece gets id 2.
inline MvpPieceConfig& AddPiece(MvpLevelConfig& level, Cell at, ElementColor color, int cats_required,
                                std::vector<Cell> footprint = {{0, 0}}) {
  return level.pieces.emplace_back(MvpPieceConfig{.id = static_cast<int>(level.pieces.size()) + 1,
                                                  .color = color,
                                                  .catsRequired = cats_required,
                                                  .footprint = std::move(footprint),
                                                  .position = at});
}

inline MvpPieceConfig& AddStone(MvpLevelConfig& level, Cell at, std::vector<Cell> footprint = {{0, 0}}) {
  MvpPieceConfig& stone = AddPiece(level, at, {}, 0, std::move(footprint));
  stone.pieceBehavior = PieceBehaviorType::Stone;
  stone.isObstacle = true;
  return stone;
}

// The hits go into the crate's own counter, while the cats required stay 0. Unlike a stone, it is
// not marked as an obstacle here.
inline MvpPieceConfig& AddCrate(MvpLevelConfig& level, Cell at, int hits,
                                std::vector<Cell> footprint = {{0, 0}}) {
  MvpPieceConfig& crate = AddPiece(level, at, {}, 0, std::move(footprint));
  crate.pieceBehavior = PieceBehaviorType::Crate;
  crate.crateCatsNeededToOpen = hits;
  return crate;
}

inline void Lock(MvpPieceConfig& piece, ElementColor color, int keys) {
  piece.hasLock = true;
  piece.lockColor = color;
  piece.numberOfKeysRequired = keys;
}

inline void GiveInnerLayer(MvpPieceConfig& piece, ElementColor color, int cats_required) {
  piece.hasInnerLayer = true;
  piece.innerLayerColor = color;
  piece.innerLayerCatsRequired = cats_required;
}

inline MvpCatConfig& AddCat(MvpLevelConfig& level, Cell at, ElementColor color) {
  return level.cats.emplace_back(
      MvpCatConfig{.id = static_cast<int>(level.cats.size()) + 1, .color = color, .position = at});
}

// The key's colour is separate from the cat's own, so a red cat can carry a blue key.
inline void GiveKey(MvpCatConfig& cat, ElementColor color) {
  cat.hasKey = true;
  cat.keyColor = color;
}

inline void GiveScissors(MvpCatConfig& cat, ElementColor color) {
  cat.hasScissors = true;
  cat.scissorsColor = color;
}

// Queued cats keep the order given and take the box's cell as their position. They get no id here
// and stay out of the level's own cat list, so they don't shift the numbers that AddCat gives.
inline MvpDispenserConfig& AddCardBox(MvpLevelConfig& level, Cell at, DispenserDirection facing,
                                      const std::vector<ElementColor>& queue) {
  MvpDispenserConfig& box =
      level.dispensers.emplace_back(MvpDispenserConfig{at, DispenserType::CardBox, facing});
  for (ElementColor color : queue) box.cats.push_back({.color = color, .position = at});
  return box;
}

// Built as a card box facing up, then switched to a tower, so its queue is filled the same way.
inline MvpDispenserConfig& AddTower(MvpLevelConfig& level, Cell at, const std::vector<ElementColor>& queue) {
  MvpDispenserConfig& tower = AddCardBox(level, at, DispenserDirection::Up, queue);
  tower.dispenserType = DispenserType::Tower;
  return tower;
}

// Takes the floor away and stands a wall there.
inline void AddWall(MvpLevelConfig& level, Cell at) {
  // Without this the cell would be listed as both floor and wall. Erasing a cell that isn't floor
  // changes nothing, and the wall is still added.
  std::erase(level.emptyCells, at);
  level.obstacles.push_back({at});
}

}  // namespace purlwick::test
