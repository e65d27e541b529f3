// Where in a piece a cat comes down. Cells are the piece's own; a column's bottom is its largest y.
#pragma once

#include <span>

#include "puzzle/rules/board_types.h"

namespace purlwick {

struct Landing {
  // A cat eaten in that cell stays in its column.
  static Landing InColumnOf(std::span<const Cell> piece, Cell eaten);
  // Boosters aim at the middle of the longest column, the leftmost of equals.
  static Landing ForTool(std::span<const Cell> piece);

  bool operator==(const Landing&) const = default;

  Cell approach;  // Flown to,
  Cell sink;      // and dropped to from there.
};

// How long a cat takes to settle over that distance; 0 for none.
float SettleSeconds(float cells);

}  // namespace purlwick
