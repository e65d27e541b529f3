/*
 * Keeps a piece's cells sorted by rows, so that corners and runs can be read off neighbouring
 * entries. Runs cuts them into unbroken lines, from which LongestRun picks one and Crossing pairs
 * rows with columns.
 */
#include "puzzle/view/elements/footprint.h"

#include <tuple>

namespace purlwick {

Footprint::Footprint(std::span<const Cell> cells) : cells_(cells.begin(), cells.end()) {
  std::ranges::sort(cells_, RowMajorOrder{});
  // An empty list ends here, as at(0) throws std::out_of_range.
  min_ = max_ = cells_.at(0);
  for (const Cell cell : cells_) {
    min_ = {std::min(min_.x, cell.x), std::min(min_.y, cell.y)};
    max_ = {std::max(max_.x, cell.x), std::max(max_.y, cell.y)};
  }
}

Cell Footprint::TopRight() const {
  // The cell before the first one outside the top row; with a single row the search reaches the
  // end and this is the last cell.
  return *std::prev(std::ranges::find_if(cells_, [&](Cell cell) { return cell.y != min_.y; }));
}

Vec2 Footprint::Mean() const {
  Cell sum;
  for (const Cell cell : cells_) sum += cell;
  return ToVec2(sum) / static_cast<float>(cells_.size());
}

std::vector<Footprint::Run> Footprint::Runs(bool horizontal) const {
  std::vector<Cell> cells = cells_;
  // Vertical runs rely on Cell's own ordering going by x and then y, so that cells of a column are
  // adjacent.
  if (!horizontal) std::ranges::sort(cells);
  const Cell step = horizontal ? Cell{1, 0} : Cell{0, 1};
  std::vector<Run> runs;
  for (const Cell cell : cells) {
    if (!runs.empty() && runs.back().last + step == cell) {
      runs.back().last = cell;
    } else {
      runs.push_back({cell, cell});
    }
  }
  return runs;
}

Footprint::Run Footprint::LongestRun(bool horizontal) const {
  return std::ranges::max(Runs(horizontal), {}, &Run::Length);
}

Cell Footprint::Crossing() const {
  // The longest pair; then the longer row; then the highest crossing, and the rightmost.
  std::tuple best(0, 0, 0, 0);
  const std::vector<Run> columns = Runs(false);
  for (const Run& row : Runs(true)) {
    for (const Run& column : columns) {
      const Cell at{column.first.x, row.first.y};
      if (at.x < row.first.x || at.x > row.last.x || at.y < column.first.y || at.y > column.last.y) continue;
      // Cells (0,0), (0,1), (1,1) give (4, 2, -1, 0) as the best tuple, hence (0,1). Negating y
      // lets the higher row win a tie.
      best = std::max(best, std::tuple(row.Length() + column.Length(), row.Length(), -at.y, at.x));
    }
  }
  return {std::get<3>(best), -std::get<2>(best)};
}

}  // namespace purlwick
