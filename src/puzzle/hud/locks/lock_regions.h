// The geometry of locked floor: which cells are locked, how they join into regions, and where each region's
// outline and button go.
#pragma once

#include <vector>

#include "puzzle/rules/level_config.h"

namespace purlwick {

// The parts of its region's outline that one cell draws. Up is the row above.
struct LockEdgeState {
  bool Left = false;
  bool Right = false;
  bool Up = false;
  bool Down = false;
  bool InnerCornerLeftUp = false;
  bool InnerCornerRightUp = false;
  bool InnerCornerLeftDown = false;
  bool InnerCornerRightDown = false;

  bool operator==(const LockEdgeState&) const = default;
};

// Locked cells that touch along their sides.
struct BlankRegion {
  bool Contains(Cell cell) const;
  LockEdgeState EdgesOf(Cell cell) const;
  // In cells: the middle of a rectangle, else of the places where the region turns.
  Vec2 ButtonPoint() const;
  // The cell that carries the button.
  Cell OwnerCell() const;

  std::vector<Cell> Cells;
};

// Those that are still closed, in the description's order.
std::vector<Cell> FindLockedCells(const MvpLevelConfig& config);
std::vector<BlankRegion> FindLockRegions(const MvpLevelConfig& config);
// Makes open floor of them in the description.
void UnlockBlankCells(MvpLevelConfig& config, const std::vector<Cell>& cells);
// Whether the player would see a difference in the floor.
bool HasBoardVisualMutation(const MvpLevelConfig& before, const MvpLevelConfig& next);

}  // namespace purlwick
