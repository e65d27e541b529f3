// Dissolves the Image on its node into drifting flecks with a glowing rim. A transition rate of 1 shows
// nothing, 0 the whole picture; a tween on the rate reveals the picture or makes it vanish. The look is the
// dissolve material's shader, which the template names; without one the rate only fades the picture.
//
//   dissolve.SetTransitionRate(1);
//   Tween::Value(dissolve, 1.f, 0.f, 0.5f, [d = Ref(dissolve)](float rate) { d->SetTransitionRate(rate); });
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace purlwick {

class ImageDissolve : public Component {
 public:
  void SetTransitionRate(float rate);
  float TransitionRate() const { return transitionRate; }

  void LateUpdate() override { Apply(); }

  // 1 dissolved, 0 whole.
  float transitionRate = 0;
  // Of the rim that runs ahead of the dissolve.
  Color edgeColor{1, 0.93f, 0.55f, 1};
  // As a share of the picture's smaller side.
  float edgeWidth = 0.08f;
  // How many flecks across the picture.
  float grain = 14;
  std::shared_ptr<Material> material;
  PURLWICK_FIELDS(ImageDissolve, transitionRate, edgeColor, edgeWidth, grain, material)

 protected:
  void Awake() override { Apply(); }

 private:
  void Apply();
};

}  // namespace purlwick
