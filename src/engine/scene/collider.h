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
  // Part of the CompositeCollider above it, which answers point queries in its place.
  bool usedByComposite = false;
};

class BoxCollider : public Collider {
 public:
  bool OverlapPoint(Vec2 world) const override;

  Vec2 size{1, 1};
  PURLWICK_FIELDS(BoxCollider, offset, size, usedByComposite)
};

class CircleCollider : public Collider {
 public:
  bool OverlapPoint(Vec2 world) const override;

  float radius = 0.5f;
  PURLWICK_FIELDS(CircleCollider, offset, radius, usedByComposite)
};

// One shape made of the enabled colliders marked usedByComposite in its subtree, as a piece is of its cells.
// Switching it off takes the whole shape out of the queries.
class CompositeCollider : public Collider {
 public:
  bool OverlapPoint(Vec2 world) const override;

  PURLWICK_FIELDS(CompositeCollider)
};

// The enabled colliders at a point, in hierarchy order; only those on nodes of a layer when one is named.
std::vector<Collider*> OverlapPointAll(Vec2 world, std::string_view layer = {});

}  // namespace purlwick
