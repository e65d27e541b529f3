// What a component implements to hear from the pointer. An event goes to the nearest node, from the
// graphic that was hit upwards, that has an enabled handler of its kind, and to all its handlers there.
#pragma once

#include "base/math.h"
#include "base/ref.h"

namespace purlwick {

class Node;

// Positions are screen pixels.
struct PointerEvent {
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;        // since the last frame
  Vec2 wheel;        // in notches
  Ref<Node> target;  // the node of the graphic that was hit
};

class PressHandler {
 public:
  virtual ~PressHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  // The held pointer left the element, or came back.
  virtual void OnPointerOver(bool /*inside*/) {}
  // Also when the press is cancelled or turns into the drag of something else.
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // At the press, before it is known whether a drag follows.
  virtual void OnDragPossible(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

class WheelHandler {
 public:
  virtual ~WheelHandler() = default;
  virtual void OnScroll(const PointerEvent&) = 0;
};

}  // namespace purlwick
