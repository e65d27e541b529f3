// Reads a rope's nodes. Its root has a "Layer_k" for each strand, which holds the straight pieces "Line_i",
// the corners "Corner…_i" that come before them, and the caps "Start" and "End".
#pragma once

#include <optional>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace purlwick {

// Straight pieces in one line.
struct RopeLineGroup {
  // In the world.
  Rect Bounds() const;
  Vec2 PointAt(float along) const { return horizontal ? Vec2{along, across} : Vec2{across, along}; }
  // The coordinate along this run of whichever end is nearer the other run.
  float EndTowards(const RopeLineGroup& other) const;

  std::vector<Ref<SpriteRenderer>> renderers;
  bool horizontal = false;
  int first_index = 0;
  float across = 0;
};

// Nothing for a node that is not a layer.
std::optional<int> RopeLayerIndex(const Node& node);
// Those on show, in order along the rope.
std::vector<RopeLineGroup> CollectLineGroups(const Node& layer);
// The curve, and the pillar under it.
std::vector<Ref<Node>> FindCornersBefore(const Node& layer, const RopeLineGroup& run);

}  // namespace purlwick
