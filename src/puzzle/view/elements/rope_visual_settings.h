// On the rope template: how far its corner sprites are nudged, in cells.
#pragma once

#include "engine/scene/component.h"

namespace purlwick {

class MvpRopeVisualSettings : public Component {
 public:
  Vec2 CornerLocalOffset;
  Vec2 CornerUpLocalOffset;
  Vec2 CornerDownLocalOffset;
  PURLWICK_FIELDS(MvpRopeVisualSettings, CornerLocalOffset, CornerUpLocalOffset, CornerDownLocalOffset)
};

}  // namespace purlwick
