// The base of everything that draws. All enabled renderers share one sorting space: lower sorting
// orders draw first, and equal ones in hierarchy order. A canvas is one renderer among the others.
#pragma once

#include <memory>

#include "base/ref.h"
#include "engine/render/material.h"
#include "engine/scene/component_types.h"

namespace purlwick {

class DrawList;
struct Paint;

enum class MaskInteraction { None, VisibleInside, VisibleOutside };

class Renderer : public Component {
 public:
  // Emits the geometry. The list's transform is already this node's, and its paint BasePaint().
  // Drawing can be skipped or repeated in any frame, so it must not change what the game sees.
  virtual void Draw(DrawList& list) = 0;
  // Sets that transform and paint, then draws.
  void Emit(DrawList& list);

  // What Draw covers, in the node's space and in the world.
  virtual Rect LocalBounds() const { return {}; }
  Rect Bounds() const;

  Paint BasePaint() const;

  int sortingOrder = 0;
  std::shared_ptr<Material> material;
  // This renderer's own values, laid over the material's.
  ShaderValues values;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // The node with the SpriteMask. None: the nearest one, from this node upward.
  Ref<Node> mask;

  PURLWICK_FIELDS(Renderer, sortingOrder, material, maskInteraction, mask)
};

// Makes the renderers on and under its node sort among themselves, and as one towards the rest.
class SortingGroup : public Component {
 public:
  int sortingOrder = 0;

  PURLWICK_FIELDS(SortingGroup, sortingOrder)
};

}  // namespace purlwick
