/*
 * Points a draw list at one renderer's node transform and paint, then runs its Draw; an empty set
 * of values becomes a null pointer in the paint.
 */
#include "engine/render/renderer.h"

#include "engine/render/draw_list.h"

namespace purlwick {

void Renderer::Emit(DrawList& list) {
  list.SetTransform(list.WorldToScreen() * GetNode().LocalToWorld());
  list.SetPaint(BasePaint());
  Draw(list);
}

Rect Renderer::Bounds() const { return GetNode().LocalToWorld().Bounds(LocalBounds()); }

Paint Renderer::BasePaint() const {
  return {.material = material.get(), .values = values.Entries().empty() ? nullptr : &values};
}

}  // namespace purlwick
