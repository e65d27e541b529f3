/*
 * Puts a rope's cells in walking order and answers questions about the line they make. The
 * constructor walks from one end, erasing cells as it goes. Toward then gives the step to a
 * neighbour, with y turned up for the world, and the corner, mitre and run queries are all built
 * on it.
 */
#include "puzzle/view/binder/rope_path.h"

#include <array>
#include <stdexcept>

namespace purlwick {
namespace {

// By rows, so that the first found is the smallest.
constexpr std::array<Cell, 4> kNeighbours{{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};

}  // namespace

RopePath::RopePath(std::span<const Cell> cells) {
  CellSet left(cells.begin(), cells.end());
  const auto is_end = [&](Cell cell) {
    return std::ranges::count_if(kNeighbours, [&](Cell step) { return left.contains(cell + step); }) == 1;
  };
  const auto end = std::ranges::find_if(left, is_end);
  Cell at = end != left.end() ? *end : *left.begin();
  while (true) {
    left.erase(at);
    cells_.push_back(at);
    const auto step = std::ranges::find_if(kNeighbours, [&](Cell way) { return left.contains(at + way); });
    if (step == kNeighbours.end()) break;
    at += *step;
  }
  if (!left.empty()) throw std::logic_error("绳子 cells 必须组成单条四方向连通路径，不能分叉或断开。");
  const Cell gap = cells_.back() - cells_.front();
  // Two cells are also next to each other, so the size test keeps a two-cell rope open.
  loop_ = Size() >= 3 && std::abs(gap.x) + std::abs(gap.y) == 1;
}

Vec2 RopePath::Toward(int index, int step) const {
  // The remainder keeps the sign, so Size() is added: with 5 cells, -1 becomes 4.
  const auto at = [this](int i) { return cells_[(i % Size() + Size()) % Size()]; };
  if (!loop_ && (index + step < 0 || index + step >= Size())) return {};
  const Cell way = at(index + step) - at(index);
  return ToVec2({way.x, -way.y});
}

bool RopePath::IsCorner(int index) const { return Cross(Toward(index, -1), Toward(index, 1)) != 0; }

Vec2 RopePath::MiteredOffset(int index, float distance) const {
  // Going right and then up, the left normals are (0,1) and (-1,0), and their sum lies one
  // distance from both runs. On a straight they are equal, and adding them would double the
  // offset.
  const Vec2 before = (-Toward(index, -1)).Perpendicular();
  const Vec2 after = Toward(index, 1).Perpendicular();
  // Turns are right angles, so the mitre is the sum of the two normals; an end has only one.
  return (before == after ? after : before + after) * distance;
}

Vec2 RopePath::RunExit(int segment) const {
  const Vec2 along = Toward(segment, 1);
  for (const int step : {-1, 1}) {
    // The count of tries stops the search from circling a loop for ever.
    for (int i = step < 0 ? segment : segment + 1, tries = 1; tries < Size(); i += step, ++tries) {
      const Vec2 way = Toward(i, step);
      if (way == Vec2{}) break;
      if (Cross(way, along) != 0) return way;
    }
  }
  return {};
}

}  // namespace purlwick
