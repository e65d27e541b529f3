// The base of everything that a canvas draws and that a pointer can hit: images, labels, and the UI
// forms of skeletons and particles. A node has at most one.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace purlwick {

class DrawList;

class Graphic : public Component {
 public:
  // The list's transform and paint are already set. `tint` is `color` faded by the groups above.
  virtual void Draw(DrawList& list, Color tint) = 0;

  Color color;
  // Whether the node's rectangle catches the pointer, however transparent it is.
  bool raycastTarget = true;
  // Drawn without its hue, as something locked or unavailable.
  bool grey = false;
  Blend blend = Blend::Alpha;
  std::shared_ptr<Material> material;
  // This graphic's own values, laid over the material's.
  ShaderValues values;
  PURLWICK_FIELDS(Graphic, color, raycastTarget, grey, blend, material)
};

}  // namespace purlwick
