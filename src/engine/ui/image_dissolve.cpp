/*
 * Copies the dissolve settings onto the Image of the same node. It runs on waking, on each rate
 * change and again in LateUpdate, so a field written directly still reaches the picture by the
 * next LateUpdate.
 */
#include "engine/ui/image_dissolve.h"

#include <algorithm>

#include "engine/ui/image.h"

namespace purlwick {

void ImageDissolve::SetTransitionRate(float rate) {
  transitionRate = std::clamp(rate, 0.f, 1.f);
  Apply();
}

void ImageDissolve::Apply() {
  Image* image = GetNode().GetComponent<Image>();
  if (!image) return;
  static const ShaderProperty kRate("_DissolveRate");
  static const ShaderProperty kEdgeColor("_DissolveEdgeColor");
  static const ShaderProperty kEdgeWidth("_DissolveEdgeWidth");
  static const ShaderProperty kGrain("_DissolveGrain");
  // Clamped again, because the public field can be written without the setter.
  const float rate = std::clamp(transitionRate, 0.f, 1.f);
  if (material && material->shader) {
    if (image->material != material) image->material = material;
    image->values.Set(kRate, rate);
    image->values.Set(kEdgeColor, edgeColor);
    // A width of 0 or less reaches the shader as 0.001.
    image->values.Set(kEdgeWidth, std::max(edgeWidth, 0.001f));
    image->values.Set(kGrain, std::max(grain, 1.f));
  } else {
    // No shader to scatter it: the picture fades with the rate instead.
    image->color.a = 1 - rate;
  }
}

}  // namespace purlwick
