// The line that a rope's cells make, and the parallel lines of its strands. Directions are the world's: y up.
#pragma once

#include <span>
#include <vector>

#include "puzzle/rules/board_types.h"

namespace purlwick {

class RopePath {
 public:
  // Starts at the first end by rows, or at a loop's first cell. Throws std::logic_error unless the cells, of
  // which there must be one, form a single path.
  explicit RopePath(std::span<const Cell> cells);

  const std::vector<Cell>& Cells() const { return cells_; }
  int Size() const { return static_cast<int>(cells_.size()); }
  bool IsLoop() const { return loop_; }
  int SegmentCount() const { return loop_ ? Size() : Size() - 1; }

  // Indices wrap.
  bool IsCorner(int index) const;
  // From the cell's centre to the point of a strand that keeps `distance` to the path's left.
  Vec2 MiteredOffset(int index, float distance) const;
  // The way the rope leaves this segment's straight run at a corner, the one behind for choice; else zero.
  Vec2 RunExit(int segment) const;

 private:
  // One step from the cell at `index` towards a neighbour in the path; zero off the end of an open rope.
  Vec2 Toward(int index, int step) const;

  std::vector<Cell> cells_;
  bool loop_ = false;
};

}  // namespace purlwick
