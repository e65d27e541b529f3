// An outline around whatever another renderer draws: a sprite, a mesh or a whole skeleton.
#pragma once

#include "engine/render/renderer.h"

namespace purlwick {

// Draws nothing over the source itself, so it may sort above it as well as below.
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
