// Sorts the scene's renderers and has them fill a draw list. The engine owns it. The hierarchy is
// walked again only when it has changed, and sorted again only when an order has.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

namespace purlwick {

class Node;
class Renderer;

class SceneDrawer {
 public:
  const DrawList& Build();

 private:
  // A renderer, or a sorting group. The pointers hold while the hierarchy's version does.
  struct Entry {
    int group;  // the `place` of the group it sorts in
    const int* order;
    int place;  // in the hierarchy
    Renderer* renderer;
  };

  void Collect(const Node& node, int group);
  void DrawGroup(int group);
  void DrawRenderer(Renderer& renderer);

  std::optional<std::uint64_t> hierarchy_version_;
  std::vector<Entry> entries_;
  DrawList list_;
};

}  // namespace purlwick
