// Moves a content node behind a viewport by drag, fling and wheel. It needs a raycast target on or
// below its node, and leaves clipping to a mask on the viewport.
#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace purlwick {

// What happens at the content's ends.
enum class ScrollMovement { Elastic, Clamped, Unrestricted };

class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  Node& Viewport() const { return viewport ? *viewport : GetNode(); }

  // (0, 0) shows the content's bottom left and (1, 1) its top right; overscroll goes beyond.
  Vec2 NormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position) { SetNormalized(1, position); }
  void StopMovement() { velocity = {}; }
  // Moves the content without disturbing a drag or a fling.
  void ShiftContent(Vec2 by);

  void OnDragPossible(const PointerEvent&) override { StopMovement(); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
  void OnScroll(const PointerEvent& event) override;
  void LateUpdate() override;

  // With the normalised position, once a frame in which the content moved or changed size.
  Signal<Vec2> onValueChanged;
  Vec2 velocity;

  // Left out, these are the nodes "Viewport" (or else this one) and its child "Content".
  Ref<Node> viewport;
  Ref<Node> content;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  // Roughly the seconds that overscroll takes to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of its speed that a fling keeps after one second.
  float decelerationRate = 0.135f;
  // Units a wheel notch moves.
  float wheelStep = 140;
  PURLWICK_FIELDS(ScrollView, viewport, content, horizontal, vertical, movement, elasticity, inertia,
                  decelerationRate, wheelStep)

  // Fills in a viewport and content that were left out. Waking does so too.
  void FindParts();

 protected:
  void Awake() override { FindParts(); }
  void OnDisable() override;

 private:
  Vec2 Axes() const { return {horizontal ? 1.f : 0.f, vertical ? 1.f : 0.f}; }
  // In the viewport's space, and no smaller than the viewport.
  Rect ContentBounds() const;
  // What would bring the content back inside its limits after it has moved by `move`.
  Vec2 Correction(Vec2 move = {}) const;
  void SetNormalized(int axis, float position);
  void Coast(float seconds);

  bool dragging_ = false;
  Vec2 drag_pointer_start_;
  Vec2 drag_content_start_;
  Vec2 last_position_;
  Vec2 last_content_size_;
  Vec2 last_view_size_;
};

}  // namespace purlwick
