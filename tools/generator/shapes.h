// Sets of cells: the footprints of pieces, clusters of cats, and what can be done to them.
#pragma once

#include <string_view>
#include <vector>

#include "puzzle/rules/level_config.h"

namespace purlwick::generator {

using Shape = std::vector<Cell>;

// Both corners included, row by row.
Shape Rectangle(Cell first, Cell last);
// From rows such as "xx/x.": the cells of the x, then those of any o.
Shape Drawn(std::string_view picture);
// In one of its eight orientations, at the origin. The cells keep their order.
Shape Turned(Shape shape, int orientation);
// The corners of the box around the cells.
Cell TopLeft(const Shape& shape);
Cell BottomRight(const Shape& shape);
Shape Shifted(Shape shape, Cell offset);
// Moved to the origin and sorted row by row, so that equal shapes compare equal.
Shape Normalized(Shape shape);
bool Contains(const Shape& shape, Cell cell);
Shape CellsOf(const MvpPieceConfig& piece);

// Gates on every outer edge of the footprint that faces one of the sides.
std::vector<MvpCatGateConfig> GatesAlong(const Shape& footprint, CatGateDirection sides);

}  // namespace purlwick::generator
