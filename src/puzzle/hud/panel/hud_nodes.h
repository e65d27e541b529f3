// What the HUD's collaborators share: its entrance, its sorting heights, and lookups that refuse a broken
// template.
#pragma once

#include <stdexcept>

#include "base/format.h"
#include "engine/scene/node.h"

namespace purlwick {

// The panel's entrance. Its last frame is the pose at rest.
inline constexpr char kHudEntryClip[] = "purlwick_come";

// Above the panel's own order. The board's booster targets rise to the height of the active button.
struct HudOrder {
  static constexpr int NormalCanvasOffset = 0;
  static constexpr int PromptCanvasOffset = 1;
  static constexpr int ToolButtonCanvasOffset = 100;
  static constexpr int TopCanvasOffset = 200;
  static constexpr int ActiveToolButtonCanvasOffset = 300;
};

// The node at a path, or one of its components. Throws std::logic_error.
template <class T = Node>
T& HudPart(const Node& parent, std::string_view path) {
  Node* node = parent.Find(path);
  if (!node)
    throw std::logic_error(Format("[PurlwickHudPanelBase] 模板中未找到节点：{0}/{1}", parent.Name(), path));
  if constexpr (std::same_as<T, Node>) {
    return *node;
  } else {
    if (T* component = node->GetComponent<T>()) return *component;
    throw std::logic_error(
        Format("[PurlwickHudPanelBase] 节点缺少组件 {0}：{1}/{2}", TypeName<T>(), parent.Name(), path));
  }
}

// Gives the node a canvas of its own at this order, which takes input.
void SortHudCanvas(Node& node, int order);

}  // namespace purlwick
