/*
 * Queues the layouts that changed and redoes them in one go at Flush. MarkDirty climbs to the
 * outermost node whose layout the change can reach, and Flush walks down from there, all of x
 * before y, because a height may depend on a settled width. Layouts marked during a round wait for
 * the next one. Measure supplies the wishes that controllers turn into sizes.
 */
#include "engine/ui/layout.h"

#include <vector>

#include "base/guard.h"
#include "engine/ui/canvas.h"

namespace purlwick {
namespace {

// One layout can disturb another. What is still unsettled after this many rounds waits a frame.
constexpr int kRoundsPerFlush = 4;

std::vector<Ref<Node>> dirty;

LayoutController* RunningController(Component& component) {
  return component.IsActiveAndEnabled() ? dynamic_cast<LayoutController*>(&component) : nullptr;
}

bool HasController(const Node* node, bool placingChildren) {
  return node && std::ranges::any_of(node->Components(), [&](const auto& component) {
           const LayoutController* controller = RunningController(*component);
           return controller && (!placingChildren || controller->PlacesChildren());
         });
}

// Works from the top down: a node's own size is settled first, then its children are placed in it,
// and only then do the children lay out what is inside them.
void ApplyBelow(Node& node, int axis) {
  for (const bool children : {false, true}) {
    for (size_t i = 0; i < node.Components().size(); ++i) {
      LayoutController* controller = RunningController(*node.Components()[i]);
      if (controller && controller->PlacesChildren() == children) controller->Apply(axis);
    }
  }
  for (Node& child : node.Children()) {
    if (child.ActiveSelf()) ApplyBelow(child, axis);
  }
}

void SetSizeAlong(Node& node, int axis, float length) {
  // Between equal anchors the delta is the size itself. On a stretched axis it is added to the
  // anchors' span, so only the difference goes in: a size of 80 with delta -20, asked to be 90,
  // gets delta -10.
  Vec2 delta = node.SizeDelta();
  const float change = length - node.Size()[axis];
  delta[axis] = node.AnchorMin()[axis] == node.AnchorMax()[axis] ? length : delta[axis] + change;
  // A stretched node's size is a sum that may never come out exact.
  if (std::abs(change) > 1e-3f) node.SetSizeDelta(delta);
}

}  // namespace

void LayoutController::OnEnable() { UiLayout::MarkDirty(GetNode()); }
void LayoutController::OnRectChanged() { UiLayout::MarkDirty(GetNode()); }

void UiLayout::MarkDirty(Node& node) {
  // A child's size can change what its parent's group measures, and so on upwards. The climb ends
  // at the first parent without a running controller that places children.
  Node* root = &node;
  while (HasController(root->Parent(), /*placingChildren=*/true)) root = root->Parent();
  if (!HasController(root, /*placingChildren=*/false)) return;
  std::erase(dirty, nullptr);
  if (std::ranges::find(dirty, Ref<Node>(root)) == dirty.end()) dirty.push_back(root);
}

// Leaves the dirty list alone, so a node marked earlier is laid out again by the next Flush.
void UiLayout::Rebuild(Node& node) {
  // The second pass places what the first one's fitters resized.
  for (const int axis : {0, 0, 1, 1}) ApplyBelow(node, axis);
}

void UiLayout::Flush() {
  Canvas::FitAll();
  static std::vector<Ref<Node>> round;
  for (int i = 0; i < kRoundsPerFlush && !dirty.empty(); ++i) {
    round.clear();
    // The swap leaves the list empty for marks made during this round, and the loop below never
    // walks a list that grows.
    round.swap(dirty);
    for (size_t n = 0; n < round.size(); ++n) {
      const Ref<Node> root = round[n];
      for (const int axis : {0, 1}) {
        if (root) Guarded([&] { ApplyBelow(*root, axis); });
      }
    }
  }
}

LayoutSize UiLayout::Measure(const Node& node, int axis) {
  LayoutSize size;
  for (const auto& component : node.Components()) {
    const auto* source = component->Enabled() ? dynamic_cast<LayoutSource*>(component.get()) : nullptr;
    if (!source) continue;
    const LayoutSize own = source->Measure(axis);
    // Several sources on one node do not add up; the largest wish wins for each value.
    size = {std::max(size.min, own.min), std::max(size.preferred, own.preferred),
            std::max(size.flexible, own.flexible)};
  }
  // The element replaces the measured values, even with smaller ones, and 0 counts as a value. A
  // text that prefers 120 with an element's 80 gives 80, but a minimum of 100 lifts that to 100
  // below.
  if (const auto* element = node.GetComponent<LayoutElement>(); element && element->Enabled()) {
    if (element->minSize[axis] >= 0) size.min = element->minSize[axis];
    if (element->preferredSize[axis] >= 0) size.preferred = element->preferredSize[axis];
    if (element->flexibleSize[axis] >= 0) size.flexible = element->flexibleSize[axis];
  }
  size.preferred = std::max(size.preferred, size.min);
  return size;
}

void ContentSizeFitter::Apply(int axis) {
  const FitMode mode = axis ? vertical : horizontal;
  if (mode == FitMode::Unconstrained) return;
  const LayoutSize size = UiLayout::Measure(GetNode(), axis);
  SetSizeAlong(GetNode(), axis, mode == FitMode::Min ? size.min : size.preferred);
}

void AspectRatioFitter::Apply(int /*axis*/) {
  Node& node = GetNode();
  if (aspectRatio <= 0) return;
  if (mode == AspectMode::WidthControlsHeight) {
    SetSizeAlong(node, 1, node.Size().x / aspectRatio);
  } else if (mode == AspectMode::HeightControlsWidth) {
    SetSizeAlong(node, 0, node.Size().y * aspectRatio);
  } else if (node.Parent()) {
    const Vec2 room = node.Parent()->Size();
    // In a room of 200 by 100 with a ratio of 1, fitting takes the height and gives 100 by 100,
    // while enveloping takes the width and gives 200 by 200.
    const bool match_width = (room.x < room.y * aspectRatio) == (mode == AspectMode::FitInParent);
    const Vec2 size = match_width ? Vec2{room.x, room.x / aspectRatio} : Vec2{room.y * aspectRatio, room.y};
    // Stretched, so that the node hears of its parent's changes.
    node.SetAnchors({0, 0}, {1, 1});
    node.SetAnchoredPosition({});
    // With the anchors at the parent's corners, the delta is how far the node differs from the
    // parent.
    node.SetSizeDelta(size - room);
  }
}

}  // namespace purlwick
