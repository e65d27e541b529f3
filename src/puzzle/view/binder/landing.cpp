/*
 * Picks the cell a cat flies to and the one it sinks to from the rows of a single column, and
 * turns the length of that drop into seconds.
 */
#include "puzzle/view/binder/landing.h"

#include <map>
#include <vector>

namespace purlwick {
namespace {

constexpr float kSecondsPerCell = 0.204f;
constexpr float kShortestSettle = 0.18f;
constexpr float kLongestSettle = 0.6f;

// The cell nearest the column's middle, the first listed of two; but one higher if it has nothing to drop
// into.
Landing ThroughMiddle(std::span<const Cell> piece, int x) {
  std::vector<int> rows;
  for (Cell cell : piece) {
    if (cell.x == x) rows.push_back(cell.y);
  }
  const auto [top, bottom] = std::ranges::minmax(rows);
  // Doubled to stay in whole numbers: rows 0 to 3 give 3, and rows 1 and 2 are both 1 away.
  const int twice_middle = top + bottom;
  int y = std::ranges::min(rows, {}, [=](int row) { return std::abs(2 * row - twice_middle); });
  // With rows 0 and 1 and the lower listed first, y is 1 with nothing beneath, so it becomes 0.
  if (std::ranges::count(rows, y + 1) == 0 && std::ranges::count(rows, y - 1) > 0) --y;
  return {{x, y}, {x, bottom}};
}

}  // namespace

Landing Landing::InColumnOf(std::span<const Cell> piece, Cell eaten) {
  // ThroughMiddle needs at least one cell in the column.
  if (std::ranges::count(piece, eaten.x, &Cell::x) == 0) return {eaten, eaten};
  const Landing landing = ThroughMiddle(piece, eaten.x);
  return landing.sink == eaten ? Landing{eaten, eaten} : landing;
}

Landing Landing::ForTool(std::span<const Cell> piece) {
  std::map<int, int> heights;
  for (Cell cell : piece) ++heights[cell.x];
  // The map is ordered by x and the first maximum is returned, hence the leftmost. The piece must
  // not be empty.
  const auto tallest =
      std::ranges::max_element(heights, {}, [](const auto& column) { return column.second; });
  return ThroughMiddle(piece, tallest->first);
}

float SettleSeconds(float cells) {
  // One cell takes 0.204 seconds; half a cell is raised to 0.18, and three cells are cut from
  // 0.612 to 0.6.
  return cells > 0 ? std::clamp(cells * kSecondsPerCell, kShortestSettle, kLongestSettle) : 0;
}

}  // namespace purlwick
