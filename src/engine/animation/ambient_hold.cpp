#include "engine/animation/ambient_hold.h"

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace purlwick {
namespace {

const SortingGroup* SortingOn(const Node& node) {
  const auto* group = node.GetComponent<SortingGroup>();
  return group && group->IsActiveAndEnabled() ? group : nullptr;
}

// Whether every renderer on the node and below it that takes a place of its own among the scene's (a
// canvas that sorts by itself, a sorting group, any other renderer) takes it below `order`.
bool PlacedBelow(const Node& node, int order) {
  if (const SortingGroup* group = SortingOn(node)) return group->sortingOrder < order;
  for (const auto& component : node.Components()) {
    const auto* renderer = dynamic_cast<const Renderer*>(component.get());
    if (!renderer || !renderer->IsActiveAndEnabled()) continue;
    const auto* canvas = dynamic_cast<const Canvas*>(renderer);
    if ((!canvas || canvas->SortsByItself()) && renderer->sortingOrder >= order) return false;
  }
  for (const Node& child : node.Children()) {
    if (child.ActiveSelf() && !PlacedBelow(child, order)) return false;
  }
  return true;
}

}  // namespace

bool AmbientHold::Beneath(const Node& node) {
  if (!cover_) return false;
  // The scene draws everything inside a sorting group at the outermost group's place, and a UI node at
  // the place of the canvas that draws it.
  const SortingGroup* outermost = nullptr;
  const Canvas* canvas = nullptr;
  for (const Node* at = &node; at; at = at->Parent()) {
    if (const SortingGroup* group = SortingOn(*at)) outermost = group;
    if (const auto* found = at->GetComponent<Canvas>(); !canvas && found && found->Enabled()) canvas = found;
  }
  if (outermost) return outermost->sortingOrder < *cover_;
  if (canvas && canvas->EffectiveSortingOrder() >= *cover_) return false;
  return PlacedBelow(node, *cover_);
}

}  // namespace purlwick
