// Two ways to keep the graphics below a node inside a shape. Both also keep the pointer inside the
// node's rectangle, and neither reaches into a canvas that overrides sorting.
#pragma once

#include "engine/scene/component.h"

namespace purlwick {

// Clips to the node's rectangle, kept upright. The cheaper of the two.
class RectMask : public Component {};

// Clips to the shape of the node's own graphic.
class Mask : public Component {
 public:
  bool showGraphic = true;
  // Shows what lies outside the shape instead, and lets the pointer through everywhere.
  bool inverted = false;
  PURLWICK_FIELDS(Mask, showGraphic, inverted)
};

}  // namespace purlwick
