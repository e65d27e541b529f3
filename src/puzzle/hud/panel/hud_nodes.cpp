/*
 * Gives a node its own sorted canvas and a raycaster for input, reusing either if present.
 */
#include "puzzle/hud/panel/hud_nodes.h"

#include "engine/ui/canvas.h"

namespace purlwick {

void SortHudCanvas(Node& node, int order) {
  node.GetOrAddComponent<Canvas>().SortAt(order);
  node.GetOrAddComponent<GraphicRaycaster>();
}

}  // namespace purlwick
