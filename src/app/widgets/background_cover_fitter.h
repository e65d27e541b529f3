// Sizes the picture on its node to cover the parent on any screen shape, with optional bleed on each side.
#pragma once

#include "engine/scene/component.h"

namespace purlwick {

class BackgroundCoverFitter : public Component {
 public:
  void ForceRefreshLayout();

  float extraLeft = 0;
  float extraRight = 0;
  float extraTop = 0;
  float extraBottom = 0;
  PURLWICK_FIELDS(BackgroundCoverFitter, extraLeft, extraRight, extraTop, extraBottom)

 private:
  void OnEnable() override { ForceRefreshLayout(); }
  // A centred node hears nothing when its parent is resized, so this looks.
  void LateUpdate() override;

  Vec2 container_;
  Vec2 source_;
};

}  // namespace purlwick
