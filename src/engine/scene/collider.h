// Hit shapes in the world, and the query for those under a point.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace purlwick {

class Collider : public Component {
 public:
  virtual bool OverlapPoint(Vec2 world) const = 0;

  // The shape's centre, in its node's space.
  Vec2 offset;
};

class BoxCollider : public Collider {
 public:
  bool OverlapPoint(Vec2 world) const override;

  Vec2 size{1, 1};
  PURLWICK_FIELDS(BoxCollider, offset, size)
};

class CircleCollider : public Collider {
 public:
  bool OverlapPoint(Vec2 world) const override;

  float radius = 0.5f;
  PURLWICK_FIELDS(CircleCollider, offset, radius)
};

// The enabled colliders at a point, in hierarchy order; only those on nodes of a layer when one is named.
std::vector<Collider*> OverlapPointAll(Vec2 world, std::string_view layer = {});

}  // namespace purlwick
