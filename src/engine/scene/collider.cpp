/*
 * Tests world points against shapes by taking the point into the node's own space, so the shapes
 * need no transform. A composite asks its marked parts, and OverlapPointAll leaves those parts out
 * so that one shape gives one hit.
 */
#include "engine/scene/collider.h"

#include "engine/scene/scene.h"

namespace purlwick {
namespace {

// A node scaled to nothing covers nothing.
std::optional<Vec2> ToLocal(const Node& node, Vec2 world) {
  const Affine& transform = node.LocalToWorld();
  // A zero cross product means the axes span no area, so there is no inverse to apply.
  if (Cross(transform.xAxis, transform.yAxis) == 0) return std::nullopt;
  return transform.Inverse().Apply(world);
}

}  // namespace

bool BoxCollider::OverlapPoint(Vec2 world) const {
  const std::optional<Vec2> local = ToLocal(GetNode(), world);
  return local && Rect::FromCenter(offset, size).Contains(*local);
}

bool CircleCollider::OverlapPoint(Vec2 world) const {
  const std::optional<Vec2> local = ToLocal(GetNode(), world);
  // Measured in local space, so an unevenly scaled node makes an ellipse; the rim counts as
  // inside.
  return local && Distance(*local, offset) <= radius;
}

bool CompositeCollider::OverlapPoint(Vec2 world) const {
  for (const Collider* part : GetNode().GetComponentsInChildren<Collider>(/*includeInactive=*/false)) {
    // Without the check against `this`, a composite that is itself marked could call itself
    // without end.
    if (part != this && part->usedByComposite && part->IsActiveAndEnabled() && part->OverlapPoint(world)) {
      return true;
    }
  }
  return false;
}

std::vector<Collider*> OverlapPointAll(Vec2 world, std::string_view layer) {
  std::vector<Collider*> hits = Scene::Root().GetComponentsInChildren<Collider>(/*includeInactive=*/false);
  std::erase_if(hits, [&](const Collider* collider) {
    // A marked part with no composite above it still answers for itself.
    return !collider->IsActiveAndEnabled() || (!layer.empty() && collider->GetNode().Layer() != layer) ||
           (collider->usedByComposite && collider->GetNode().GetComponentInParent<CompositeCollider>()) ||
           !collider->OverlapPoint(world);
  });
  return hits;
}

}  // namespace purlwick
