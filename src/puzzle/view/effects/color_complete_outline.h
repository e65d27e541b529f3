// The outer border of a board's floor. Holes in the floor have none.
//
// Logic points are half cells with y up: cell (x, y) has its centre at (2x, -2y).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "puzzle/rules/board_types.h"

namespace purlwick {

// One side of a cell, with the board on its left.
struct ColorCompleteOutlineEdge {
  Int2 LogicStart, LogicEnd;
  Vec2 Start, End;  // in the world
  Vec2 OutDir;
};

struct ColorCompleteOutline {
  // Empty without cells or a cell size.
  static ColorCompleteOutline Build(std::span<const Cell> playable_cells, float cell_size, Vec2 origin);

  float CellSize = 0;
  std::vector<ColorCompleteOutlineEdge> Edges;
  // Closed and anticlockwise, in the world: the start of every edge. Parts that touch only at a corner have
  // one each.
  std::vector<std::vector<Vec2>> Contours;
  // Of the cells' centres.
  std::optional<Rect> WorldBounds;
};

}  // namespace purlwick
