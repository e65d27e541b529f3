// Where the camera must stand, and how much it must see, for a board to fill the part of the screen that the
// HUD leaves free. Bounds are in the world; a viewport is in fractions of the screen, from its bottom left.
#pragma once

#include <optional>

#include "base/math.h"

namespace purlwick {

struct BoardBounds {
  Rect board;
  // The dispensers, which may stick out of the board and must stay in view.
  std::optional<Rect> critical;
};

struct CameraPlacement {
  Vec2 position;
  float orthographic_size = 0;
};

inline constexpr Rect DefaultBoardViewportRect{0.05f, 0.08f, 0.99f, 0.99f};

// `content` is what the board view draws; no more than three quarters of a cell of it counts beyond the grid.
BoardBounds BuildBoardBounds(int width, int height, std::optional<Rect> content,
                             std::optional<Rect> dispensers);

// The viewport that the HUD reported, kept on the screen; the default when it has none or only a sliver.
Rect ResolveBoardViewportRect(std::optional<Rect> reported);

CameraPlacement FitCamera(const BoardBounds& bounds, Rect viewport, Vec2 screen_pixels);

}  // namespace purlwick
