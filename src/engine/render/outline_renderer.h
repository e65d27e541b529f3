// An outline around whatever another renderer draws: a sprite, a mesh or a whole skeleton.
#pragma once

#include "engine/render/renderer.h"

namespace purlwick {

// Draws the source again on top, so it may sort above it, clear of the neighbours. Parts that are
// less than half opaque, such as a shadow, get no outline.
class OutlineRenderer : public Renderer {
 public:
  void Draw(DrawList& list) override;

  // None: the nearest other renderer on this node or above it.
  Ref<Renderer> source;
  Color color;
  // In world units.
  float width = 0.05f;

  static void Fields(auto&& field) {
    Renderer::Fields(field);
    field("source", &OutlineRenderer::source);
    field("color", &OutlineRenderer::color);
    field("width", &OutlineRenderer::width);
  }

 private:
  Renderer* FindSource() const;
};

}  // namespace purlwick
