// Draws a polyline as a ribbon with round caps and corners, and edges smoothed over one pixel.
#pragma once

#include <span>

#include "base/math.h"

namespace purlwick {

class DrawList;

struct StrokePoint {
  Vec2 position;
  float width = 0;
  Color color;
};

// The paint's texture is stretched along the line: `uv` gives its rectangle, u along and v across.
void AddStroke(DrawList& list, std::span<const StrokePoint> points, bool round_caps,
               const Rect& uv = {0, 0, 1, 1});

}  // namespace purlwick
