// Makes rope fray away, through the shader that its sprites are drawn with.
//
// Each answers a tween that dies with the nodes, or an inactive one when there is nothing to show.
#pragma once

#include <span>

#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"

namespace purlwick {

// The defaults are the board's. Lengths are in world units.
struct RopeDissolve {
  float duration = 0.5f;  // of each straight run
  float edgeSoftness = 0.08f;
  float whipAmplitude = 0.1f;
  float whipWidth = 0.65f;
  float whipFrequency = 1.35f;
  float whipPadding = 0.55f;
};

// Uses its material only while it frays, so that whole rope is batched with the rest of the board.
class RopeRenderer : public SpriteRenderer {
 public:
  void Draw(DrawList& list) override;
};

class RopeDissolveAnimator {
 public:
  // A layer goes as below; any other node, with all its sprites, from the middle outward.
  static Tween PlayDisappear(Node& root, const RopeDissolve& look = {});
  static Tween PlayDisappear(std::span<const Ref<SpriteRenderer>> renderers, const RopeDissolve& look = {});
  // A straight layer goes from its middle; one with corners from the first of them, run after run.
  static Tween PlayLayerDisappear(Node& layer, const RopeDissolve& look = {});
  // Draws them whole again.
  static void Reset(Node& root);
};

}  // namespace purlwick
