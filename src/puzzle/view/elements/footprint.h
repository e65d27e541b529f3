// Measures of a piece's cells, for placing things on it. Points are in cells, with y growing downward.
#pragma once

#include <span>
#include <vector>

#include "puzzle/rules/board_types.h"

namespace purlwick {

// From cells to a piece view's own space.
constexpr Vec2 ToPieceSpace(Vec2 cells, float cell_size) {
  return {cells.x * cell_size, -cells.y * cell_size};
}

class Footprint {
 public:
  // Neighbouring cells in a line.
  struct Run {
    int Length() const { return last.x - first.x + last.y - first.y + 1; }
    Vec2 Center() const { return ToVec2(first + last) / 2; }

    Cell first, last;
  };

  // There must be at least one cell.
  explicit Footprint(std::span<const Cell> cells);

  Cell Min() const { return min_; }
  Cell Max() const { return max_; }
  int Width() const { return max_.x - min_.x + 1; }
  int Height() const { return max_.y - min_.y + 1; }
  Vec2 BoundsCenter() const { return ToVec2(min_ + max_) / 2; }
  bool IsFilledRectangle() const { return static_cast<int>(cells_.size()) == Width() * Height(); }

  // The rightmost cell of the top row, and of the bottom one.
  Cell TopRight() const;
  Cell BottomRight() const { return cells_.back(); }
  Vec2 Mean() const;
  // The first of the longest.
  Run LongestRun(bool horizontal) const;
  // Where the longest row and column cross.
  Cell Crossing() const;
  // A middle that lies on the piece: that of a rectangle, or else the crossing.
  Vec2 Heart() const { return IsFilledRectangle() ? BoundsCenter() : ToVec2(Crossing()); }

 private:
  std::vector<Run> Runs(bool horizontal) const;

  std::vector<Cell> cells_;  // by rows
  Cell min_, max_;
};

}  // namespace purlwick
