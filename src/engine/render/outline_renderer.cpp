#include "engine/render/outline_renderer.h"

#include <cmath>

#include "engine/render/draw_list.h"

namespace purlwick {
namespace {

// The outline is the source's silhouette, drawn once in each of these directions.
constexpr int kDirections = 12;
// About how many of the copies cover a pixel of the outline.
constexpr float kOverlap = 4;

}  // namespace

Renderer* OutlineRenderer::FindSource() const {
  if (source) return source.Get();
  for (const Node* node = &GetNode(); node; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      auto* renderer = dynamic_cast<Renderer*>(component.get());
      if (renderer && !dynamic_cast<OutlineRenderer*>(renderer)) return renderer;
    }
  }
  return nullptr;
}

void OutlineRenderer::Draw(DrawList& list) {
  Renderer* body = FindSource();
  if (!body || body == this || !body->IsActiveAndEnabled() || width <= 0 || color.a <= 0) return;
  const Color copy = color.WithAlpha(1 - std::pow(1 - Clamp01(color.a), 1 / kOverlap));
  for (int i = 0; i < kDirections; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / kDirections;
    const Vec2 offset = list.WorldToScreen().ApplyToVector(Vec2{std::cos(angle), std::sin(angle)} * width);
    list.SetEcho(DrawList::Echo{copy, offset});
    body->Emit(list);
  }
  list.SetEcho(std::nullopt);
  body->Emit(list);
}

}  // namespace purlwick
