// Draws a sprite in the world, with its pivot on the node.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace purlwick {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  void Draw(DrawList& list) override;
  Rect LocalBounds() const override;

  std::shared_ptr<Sprite> sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  // In local units. Only a sliced or tiled sprite reads it.
  Vec2 size{1, 1};
  // Draws the colour alone, in the sprite's shape.
  bool silhouette = false;

  static void Fields(auto&& field) {
    Renderer::Fields(field);
    field("sprite", &SpriteRenderer::sprite);
    field("color", &SpriteRenderer::color);
    field("flipX", &SpriteRenderer::flipX);
    field("flipY", &SpriteRenderer::flipY);
    field("drawMode", &SpriteRenderer::drawMode);
    field("size", &SpriteRenderer::size);
    field("silhouette", &SpriteRenderer::silhouette);
  }

 private:
  // Negative along a flipped axis.
  Rect SignedRect() const;
};

// Shows nothing itself: its sprite is the shape for the renderers that ask to be masked.
class SpriteMask : public SpriteRenderer {
 public:
  void Draw(DrawList&) override {}
  void EmitShape(DrawList& list);
};

}  // namespace purlwick
