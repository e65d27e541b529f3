// The surface that the game draws on, in pixels from its bottom left corner. The loop keeps it current.
#pragma once

#include "base/math.h"
#include "base/signal.h"

namespace purlwick {

// What notches and rounded corners take from each side.
struct ScreenInsets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const ScreenInsets&) const = default;
};

class Screen {
 public:
  static int Width() { return size_.x; }
  static int Height() { return size_.y; }
  static Vec2 Size() { return ToVec2(size_); }
  static float Aspect() { return Size().x / Size().y; }
  static Rect SafeArea();

  static void SetSize(int width, int height);
  static void SetInsets(ScreenInsets insets);

  // The size or the safe area changed.
  static Signal<>& Changed();

 private:
  static inline Int2 size_{540, 960};
  static inline ScreenInsets insets_;
};

}  // namespace purlwick
