// One node for each cell of floor: a checkerboard or a colour, a marker while a rope lies over it, and the
// top that CellTops lights up.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/node.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class BoardContext;
class CellTops;
class EmptyCellModel;

class BoardFloor {
 public:
  // The collaborators it works with.
  struct Uses {
    CellTops& cell_tops;
  };

  BoardFloor(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  // Brings the nodes in line with the engine's floor, keeping those that are there.
  void Refresh();
  void RefreshRopeMarkers() const;
  // The engine's floor, less the cells under dispensers that stand in a corner or a notch.
  std::vector<Cell> ShownCells() const;

 private:
  bool IsUnderIsolatedDispenser(Cell cell) const;
  void Dress(Node& node, const EmptyCellModel& model);

  BoardContext& board_;
  Uses uses_;
  std::map<Cell, Ref<Node>> rope_markers_;
};

}  // namespace purlwick
