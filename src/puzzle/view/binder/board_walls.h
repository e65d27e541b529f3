// The walls: the level's own obstacles, and a ring of tiles wherever the board's content meets its edge.
#pragma once

#include <vector>

#include "puzzle/view/elements/obstacle_view.h"

namespace purlwick {

class BoardContext;
class MvpLevelRuntime;

struct WallPlan {
  explicit WallPlan(const MvpLevelRuntime& runtime);

  // The rule grid has a margin of one cell, and its y points up.
  Int2 RuleCell(Cell cell) const { return {cell.x + 1, rules.Height() - 2 - cell.y}; }

  GridRegistry rules;
  std::vector<Cell> tiles;
};

void RebuildWalls(const BoardContext& board);

}  // namespace purlwick
