// Feeds a grid cell, a tiling and a rotation to the shader of the sprite renderer on its node.
#pragma once

#include "engine/scene/component.h"

namespace purlwick {

class TiledRotatedSprite : public Component {
 public:
  void ApplySettings();

  Vec2 gridIndex;
  Vec2 tiling{1, 1};
  float rotation = 0;
  PURLWICK_FIELDS(TiledRotatedSprite, gridIndex, tiling, rotation)

 protected:
  void OnEnable() override { ApplySettings(); }
};

}  // namespace purlwick
