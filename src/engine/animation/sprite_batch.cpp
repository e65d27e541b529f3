/*
 * Quads pile up in a file-wide vector and go to the draw list as one run when the texture or the
 * additive flag changes, and once more when the batch is destroyed. Batches share that vector, so
 * two alive at once would mix their quads.
 */
#include "engine/animation/sprite_batch.h"

namespace purlwick {
namespace {

std::vector<Vertex> pendingQuads;

}  // namespace

SpriteBatch::~SpriteBatch() {
  Flush();
  // Flush leaves its own texture and blend on the list, so the paint found at construction goes
  // back last.
  list_.SetPaint(paint_);
}

SpriteBatch::Quad SpriteBatch::Place(const Sprite& sprite, const Affine& transform, const Rect& rect,
                                     Color color) {
  const Vec2 corner = transform.Apply(rect.Min());
  const Vec2 across = transform.xAxis * rect.width;
  const Vec2 up = transform.yAxis * rect.height;
  const Vec2 low = sprite.UvAt({0, 0});
  const Vec2 high = sprite.UvAt({1, 1});
  return {{{corner, low, color},
           {corner + across, {high.x, low.y}, color},
           {corner + across + up, high, color},
           {corner + up, {low.x, high.y}, color}}};
}

void SpriteBatch::Add(const Sprite& sprite, bool additive, std::span<const Vertex> polygon) {
  if (sprite.texture.get() != texture_ || additive != additive_) {
    // The waiting quads belong to the old texture and flag, so they go out before the fields
    // change.
    Flush();
    texture_ = sprite.texture.get();
    additive_ = additive;
  }
  // A fan of quads; an odd corner left over is doubled.
  for (size_t i = 1; i + 1 < polygon.size(); i += 2) {
    // With five corners the second quad starts at i = 3 and takes corners 0, 3, 4 and 4, since i +
    // 2 is clamped.
    const Vertex& last = polygon[std::min(i + 2, polygon.size() - 1)];
    pendingQuads.insert(pendingQuads.end(), {polygon[0], polygon[i], polygon[i + 1], last});
  }
}

void SpriteBatch::Flush() {
  if (pendingQuads.empty()) return;
  Paint paint = paint_;
  paint.texture = texture_;
  if (additive_) paint.blend = Blend::Additive;
  list_.SetPaint(paint);
  list_.AddQuads(pendingQuads);
  pendingQuads.clear();
}

}  // namespace purlwick
