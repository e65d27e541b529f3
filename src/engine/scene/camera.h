// An upright orthographic view of the world, centred on its node and filling the screen.
#pragma once

#include "engine/scene/component.h"

namespace purlwick {

class Camera : public Component {
 public:
  // The one that the world is drawn with: the last enabled whose `main` is set. Null when there is none.
  static Camera* Main();

  Affine WorldToScreen() const;
  Vec2 WorldToScreenPoint(Vec2 world) const { return WorldToScreen().Apply(world); }
  // The part of the world in view.
  Rect WorldRect() const;

  // Half the view's height, in world units.
  float orthographicSize = 5;
  Color backgroundColor = Color::Black();
  bool main = true;
  PURLWICK_FIELDS(Camera, orthographicSize, backgroundColor, main)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Through the main camera; without one, world units are screen pixels.
Affine WorldToScreen();
inline Vec2 WorldToScreenPoint(Vec2 world) { return WorldToScreen().Apply(world); }
inline Vec2 ScreenToWorldPoint(Vec2 screen) { return WorldToScreen().Inverse().Apply(screen); }

}  // namespace purlwick
