/*
 * Plain arithmetic on lists of cells, without any board behind it. Turned and Normalized lean on
 * TopLeft to bring a shape back to the origin, so they need at least one cell.
 */
#include "generator/shapes.h"

namespace purlwick::generator {

Shape Rectangle(Cell first, Cell last) {
  Shape cells;
  for (int y = first.y; y <= last.y; ++y) {
    for (int x = first.x; x <= last.x; ++x) cells.push_back({x, y});
  }
  return cells;
}

Shape Drawn(std::string_view picture) {
  Shape cells;
  // One pass for each letter: "xo/ox" gives (0,0) and (1,1) for the x, then (1,0) and (0,1) for
  // the o.
  for (char wanted : {'x', 'o'}) {
    Cell cell{0, 0};
    for (char letter : picture) {
      if (letter == wanted) cells.push_back(cell);
      cell = letter == '/' ? Cell{0, cell.y + 1} : Cell{cell.x + 1, cell.y};
    }
  }
  return cells;
}

Shape Turned(Shape shape, int orientation) {
  for (Cell& cell : shape) {
    if (orientation & 1) cell.x = -cell.x;
    if (orientation & 2) cell.y = -cell.y;
    // The swap comes after the flips: with orientation 5, (2,1) turns into (-2,1) and then into
    // (1,-2).
    if (orientation & 4) std::swap(cell.x, cell.y);
  }
  const Cell offset = Cell{0, 0} - TopLeft(shape);
  return Shifted(std::move(shape), offset);
}

Cell TopLeft(const Shape& shape) {
  // The least x and the least y may come from different cells, so the corner need not be in the
  // shape.
  return {std::ranges::min(shape, {}, &Cell::x).x, std::ranges::min(shape, {}, &Cell::y).y};
}

Cell BottomRight(const Shape& shape) {
  return {std::ranges::max(shape, {}, &Cell::x).x, std::ranges::max(shape, {}, &Cell::y).y};
}

Shape Shifted(Shape shape, Cell offset) {
  for (Cell& cell : shape) cell = cell + offset;
  return shape;
}

Shape Normalized(Shape shape) {
  std::ranges::sort(shape, RowMajorOrder{});
  const Cell offset = Cell{0, 0} - TopLeft(shape);
  return Shifted(std::move(shape), offset);
}

bool Contains(const Shape& shape, Cell cell) { return std::ranges::find(shape, cell) != shape.end(); }

Shape CellsOf(const MvpPieceConfig& piece) { return Shifted(piece.footprint, piece.position); }

std::vector<MvpCatGateConfig> GatesAlong(const Shape& footprint, CatGateDirection sides) {
  std::vector<MvpCatGateConfig> gates;
  for (Cell local : footprint) {
    auto closed = CatGateDirection::None;
    for (Cell step : kMoveOffsets) {
      // Of two cells side by side, just the right one gets a gate to the right.
      if (HasAny(sides, GateSide(step)) && !Contains(footprint, local + step))
        closed = closed | GateSide(step);
    }
    if (closed != CatGateDirection::None) gates.push_back({local, closed});
  }
  return gates;
}

}  // namespace purlwick::generator
