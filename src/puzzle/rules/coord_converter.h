// Board cells to positions in the board's own space, where y grows upward.
#pragma once

#include "puzzle/rules/board_types.h"

namespace purlwick {

struct MvpCoordConverter {
  // Where cell (0, 0) lies when the board is centred on the origin.
  static Vec2 CalcOrigin(int width, int height, float cell_size) {
    return {static_cast<float>(1 - width) * cell_size * 0.5f,
            static_cast<float>(height - 1) * cell_size * 0.5f};
  }

  static Vec2 GridToWorld(Cell cell, float cell_size, Vec2 origin) {
    return {origin.x + static_cast<float>(cell.x) * cell_size,
            origin.y - static_cast<float>(cell.y) * cell_size};
  }
};

}  // namespace purlwick
