/*
 * Holds the surface's size and insets and emits Changed only when a setter really alters them.
 */
#include "engine/scene/screen.h"

namespace purlwick {

Rect Screen::SafeArea() {
  return Rect::FromMinMax({insets_.left, insets_.bottom}, Size() - Vec2{insets_.right, insets_.top});
}

void Screen::SetSize(int width, int height) {
  // At least 1 each way, so Aspect never divides by zero.
  const Int2 size{std::max(width, 1), std::max(height, 1)};
  if (std::exchange(size_, size) != size) Changed().EmitGuarded();
}

void Screen::SetInsets(ScreenInsets insets) {
  if (std::exchange(insets_, insets) != insets) Changed().EmitGuarded();
}

Signal<>& Screen::Changed() {
  static Signal<> changed;
  return changed;
}

}  // namespace purlwick
