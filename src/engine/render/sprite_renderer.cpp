/*
 * Draws a sprite as a simple, sliced or tiled rectangle placed around its pivot, and lends the
 * same drawing to masks as their shape.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_list.h"

namespace purlwick {

void SpriteRenderer::Draw(DrawList& list) {
  if (!sprite) return;
  if (silhouette) {
    // Starting from the current paint keeps the renderer's material and values.
    Paint paint = list.CurrentPaint();
    paint.fill = Fill::Silhouette;
    list.SetPaint(paint);
  }
  const float units_per_pixel = 1 / sprite->pixelsPerUnit;
  switch (drawMode) {
    case SpriteDrawMode::Simple: list.AddSprite(*sprite, SignedRect(), color); break;
    case SpriteDrawMode::Sliced: list.AddSlicedSprite(*sprite, SignedRect(), units_per_pixel, color); break;
    case SpriteDrawMode::Tiled: list.AddTiledSprite(*sprite, SignedRect(), units_per_pixel, color); break;
  }
}

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  const Rect rect = SignedRect();
  return Rect::FromMinMax(Min(rect.Min(), rect.Max()), Max(rect.Min(), rect.Max()));
}

// Needs a sprite, which both callers check first. With pivot x 0.25 and width 4, the rectangle
// runs from -1 to 3; flipped, the extent is -4 and the corner 1, so it runs from 1 to -3, mirrored
// about the node.
Rect SpriteRenderer::SignedRect() const {
  const Vec2 flip{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
  const Vec2 extent = (drawMode == SpriteDrawMode::Simple ? sprite->WorldSize() : size) * flip;
  const Vec2 corner = -sprite->pivot * extent;
  return {corner.x, corner.y, extent.x, extent.y};
}

void SpriteMask::EmitShape(DrawList& list) {
  list.SetTransform(list.WorldToScreen() * GetNode().LocalToWorld());
  list.SetPaint({});
  // Named explicitly, because the mask's own Draw is empty.
  SpriteRenderer::Draw(list);
}

}  // namespace purlwick
