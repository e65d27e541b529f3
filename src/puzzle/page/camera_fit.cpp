/*
 * Computes an orthographic camera's size and position from plain rectangles, without touching a
 * camera or the HUD. `BuildBoardBounds` and `ResolveBoardViewportRect` prepare the two inputs of
 * `FitCamera`. That first finds the size at which board and dispensers fit the viewport, and then
 * the position, which depends on the final size.
 */
#include "puzzle/page/camera_fit.h"

#include <algorithm>

#include "puzzle/page/page_types.h"

namespace purlwick {
namespace {

constexpr float CameraPaddingInCell = 0.0001f;
constexpr float MaxBoardVisualOverflowInCell = 0.75f;
constexpr float DispenserViewportMarginInCell = 0.05f;
constexpr float MinBoardCenterViewportMargin = 0.005f;
constexpr float kScreenSideBlankPixels = 20;
constexpr float kSmallestFraction = 0.01f;

Rect ExpandBounds(const Rect& bounds, float margin) {
  return Rect::FromCenter(bounds.Center(), bounds.Size() + Vec2{margin, margin} * 2);
}

float ResolveRequiredOrthographicSize(const Rect& bounds, float padding, const Rect& viewport, float aspect) {
  const Vec2 size = Max(bounds.Size(), {kCellSize, kCellSize}) + Vec2{padding, padding} * 2;
  const Vec2 share = Max(viewport.Size(), {kSmallestFraction, kSmallestFraction});
  return std::max(size.y / (2 * share.y), size.x / (2 * aspect * share.x));
}

// Widens the view to leave a strip at both sides: 1080 pixels give 1080 / 1040, about 1.04. On a
// narrow screen the strip shrinks to 45% of the width, so 40 pixels give 40 / 4 = 10.
float ResolveScreenSideBlankZoomFactor(float screen_width) {
  if (screen_width < 1) return 1;
  const float blank = std::min(kScreenSideBlankPixels, 0.45f * screen_width);
  return screen_width / std::max(screen_width - 2 * blank, 1.f);
}

// `window` is the viewport in the world, measured from the camera.
Vec2 ClampCameraPositionForBoard(const Rect& board, const Rect& window, Vec2 position) {
  // At `low` the upper edges of window and board meet, at `high` the lower ones; in between the
  // window covers the board. This needs a window at least as large as the board. Should rounding
  // put `low` a hair above `high`, the code below still yields one of the two, where `std::clamp`
  // would be undefined.
  const Vec2 low = board.Max() - window.Max();
  const Vec2 high = board.Min() - window.Min();
  for (const int axis : {0, 1}) {
    position[axis] = position[axis] < low[axis] ? low[axis] : std::min(position[axis], high[axis]);
  }
  return position;
}

Vec2 ResolveCriticalShift(const Rect& critical, const Rect& window, Vec2 position) {
  const Vec2 under = critical.Min() - (window.Min() + position);
  const Vec2 over = critical.Max() - (window.Max() + position);
  Vec2 shift;
  for (const int axis : {0, 1}) shift[axis] = under[axis] < 0 ? under[axis] : std::max(over[axis], 0.f);
  return shift;
}

}  // namespace

BoardBounds BuildBoardBounds(int width, int height, std::optional<Rect> content,
                             std::optional<Rect> dispensers) {
  Rect board = Rect::FromCenter({}, ToVec2({std::max(width, 1), std::max(height, 1)}) * kCellSize);
  // The drawn content replaces the grid's rectangle, so it can also make the board smaller. In a
  // grid 6 cells wide, content reaching 4 cells from the centre counts up to 3.75.
  if (content) board = content->Intersection(ExpandBounds(board, MaxBoardVisualOverflowInCell * kCellSize));
  if (dispensers) board = board.Union(*dispensers);
  return {board, dispensers};
}

Rect ResolveBoardViewportRect(std::optional<Rect> reported) {
  if (!reported) return DefaultBoardViewportRect;
  constexpr Vec2 kMargin{MinBoardCenterViewportMargin, MinBoardCenterViewportMargin};
  const Rect clamped = reported->Intersection(Rect::FromMinMax(kMargin, Vec2{1, 1} - kMargin));
  return std::min(clamped.width, clamped.height) > kSmallestFraction ? clamped : DefaultBoardViewportRect;
}

CameraPlacement FitCamera(const BoardBounds& bounds, Rect viewport, Vec2 screen_pixels) {
  const float aspect = std::max(screen_pixels.x / std::max(screen_pixels.y, 1.f), kSmallestFraction);
  std::optional<Rect> critical;
  if (bounds.critical) critical = ExpandBounds(*bounds.critical, DispenserViewportMarginInCell * kCellSize);

  float size =
      ResolveRequiredOrthographicSize(bounds.board, CameraPaddingInCell * kCellSize, viewport, aspect);
  if (critical) size = std::max(size, ResolveRequiredOrthographicSize(*critical, 0, viewport, aspect));
  size *= ResolveScreenSideBlankZoomFactor(screen_pixels.x);

  const Vec2 view = Vec2{aspect, 1} * (2 * size);
  // The viewport's centre is rarely the screen's. With a view 20 high and a viewport centred at
  // 0.6, the window lies 2 above the camera, so the camera stands 2 below the board's centre.
  const Rect window = Rect::FromCenter((viewport.Center() - Vec2{0.5f, 0.5f}) * view, viewport.Size() * view);
  Vec2 position = bounds.board.Center() - window.Center();
  if (critical) {
    position = ClampCameraPositionForBoard(bounds.board, window, position);
    position += ResolveCriticalShift(*critical, window, position);
    // Making room for the dispensers' margin may have pushed an edge of the board out of the
    // window; the board has the last word.
    position = ClampCameraPositionForBoard(bounds.board, window, position);
  }
  return {position, size};
}

}  // namespace purlwick
