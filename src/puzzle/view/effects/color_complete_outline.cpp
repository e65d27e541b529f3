/*
 * Finds the border of a set of cells by flooding the space round them from outside. Each side
 * between a playable cell and a flooded one becomes a directed edge, and the edges are then
 * chained end to start into closed contours. The chaining matches whole-number logic points, where
 * world positions in floating point might miss each other.
 */
#include "puzzle/view/effects/color_complete_outline.h"

#include <map>

#include "puzzle/rules/coord_converter.h"
#include "puzzle/view/elements/footprint.h"

namespace purlwick {
namespace {

using Edge = ColorCompleteOutlineEdge;

constexpr Cell kDirections[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// What can be reached from outside, within one cell of the bounds.
CellSet BuildExteriorCells(const CellSet& playable, const Footprint& bounds) {
  // The margin of one cell joins the space on all sides of the floor, and its corner lies outside
  // the bounds, so the flood can start there.
  const Cell min = bounds.Min() - Cell{1, 1}, max = bounds.Max() + Cell{1, 1};
  CellSet exterior{min};
  for (std::vector<Cell> open{min}; !open.empty();) {
    const Cell cell = open.back();
    open.pop_back();
    for (const Cell direction : kDirections) {
      const Cell next = cell + direction;
      if (next.x < min.x || next.x > max.x || next.y < min.y || next.y > max.y) continue;
      // The insert succeeds once per cell, so a cell is opened a single time and the flood ends.
      if (!playable.contains(next) && exterior.insert(next).second) open.push_back(next);
    }
  }
  return exterior;
}

std::vector<std::vector<Vec2>> BuildContours(std::span<const Edge> edges) {
  // A multimap, because two edges start at the same point where parts touch at a corner.
  std::multimap<Int2, const Edge*> unused;
  for (const Edge& edge : edges) unused.emplace(edge.LogicStart, &edge);

  std::vector<std::vector<Vec2>> contours;
  while (!unused.empty()) {
    std::vector<Vec2>& contour = contours.emplace_back();
    const Int2 start = unused.begin()->first;
    for (auto current = unused.begin(); current != unused.end();) {
      const Edge& edge = *current->second;
      unused.erase(current);
      contour.push_back(edge.Start);
      if (edge.LogicEnd == start) break;
      // Where two parts touch there is a choice, and turning left keeps to the same part.
      const auto [first, last] = unused.equal_range(edge.LogicEnd);
      // Going up with the board on the left, OutDir is (1, 0). A left turn leads to OutDir (0, 1)
      // with a cross product of 1, straight on gives 0 and a right turn -1, so the largest is the
      // leftmost.
      const auto leftward = [&](const auto& next) { return Cross(edge.OutDir, next.second->OutDir); };
      current = first == last ? unused.end() : std::ranges::max_element(first, last, {}, leftward);
    }
  }
  return contours;
}

}  // namespace

ColorCompleteOutline ColorCompleteOutline::Build(std::span<const Cell> playable_cells, float cell_size,
                                                 Vec2 origin) {
  if (playable_cells.empty() || cell_size <= 0) return {};
  const CellSet playable(playable_cells.begin(), playable_cells.end());
  const Footprint bounds(playable_cells);
  const CellSet exterior = BuildExteriorCells(playable, bounds);
  const auto to_world = [&](Int2 logic) { return origin + ToVec2(logic) * (cell_size / 2); };

  ColorCompleteOutline outline{.CellSize = cell_size};
  for (const Cell cell : playable) {
    for (const Cell direction : kDirections) {
      if (!exterior.contains(cell + direction)) continue;
      // Grid y runs down and logic y up, hence the sign. Cell (1, 2) with direction (0, 1) has out
      // (0, -1), along (1, 0) and middle (2, -5): its lower side, running from (1, -5) to (3, -5).
      const Int2 out{direction.x, -direction.y}, along{-out.y, out.x};
      const Int2 middle = Int2{2 * cell.x, -2 * cell.y} + out;
      outline.Edges.push_back(
          {middle - along, middle + along, to_world(middle - along), to_world(middle + along), ToVec2(out)});
    }
  }
  // Edges must be complete by now: the chaining holds pointers to its elements.
  outline.Contours = BuildContours(outline.Edges);
  outline.WorldBounds =
      Rect::FromMinMax(MvpCoordConverter::GridToWorld({bounds.Min().x, bounds.Max().y}, cell_size, origin),
                       MvpCoordConverter::GridToWorld({bounds.Max().x, bounds.Min().y}, cell_size, origin));
  return outline;
}

}  // namespace purlwick
