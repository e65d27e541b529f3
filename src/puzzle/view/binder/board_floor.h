// One node for each cell of floor: a checkerboard or a colour, a marker while a rope lies over it, and the
// top that CellTops lights up.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/node.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class EmptyCellModel;
struct BoardSession;

class BoardFloor {
 public:
  explicit BoardFloor(BoardSession& board) : board_(board) {}

  // Brings the nodes in line with the engine's floor, keeping those that are there.
  void Refresh();
  void RefreshRopeMarkers() const;
  // The engine's floor, less the cells under dispensers that stand in a corner or a notch.
  std::vector<Cell> ShownCells() const;

 private:
  bool IsUnderIsolatedDispenser(Cell cell) const;
  void Dress(Node& node, const EmptyCellModel& model);

  BoardSession& board_;
  std::map<Cell, Ref<Node>> rope_markers_;
};

}  // namespace purlwick
