/*
 * Turns each frame's touches into calls on handlers found at the node that was hit or on its
 * ancestors. A gesture runs from Begin through Move to End and rests in `current` between frames.
 * Update carries the old gesture on before it looks for a new touch, so one may end and the next
 * begin in the same frame. Press and drag each go to the nearest node that handles them, and a
 * gesture that has become a drag no longer clicks. The wheel is handled apart from gestures.
 */
#include "engine/ui/event_system.h"

#include "base/guard.h"
#include "engine/input/input.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

namespace purlwick {
namespace {

// As a share of the screen's shorter side, so that it is the same wobble of a finger everywhere.
constexpr float kDragThreshold = 0.02f;

struct Gesture {
  int finger;
  PointerEvent event;
  Ref<Node> pressed;
  Ref<Node> draggable;
  bool dragging = false;
  bool inside = true;
};

std::optional<Gesture> current;

template <class Handler>
Handler* AsHandler(Component& component) {
  // Disabled components don't count, so the search climbs past them to an ancestor that can
  // respond.
  return component.IsActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
}

template <class Handler>
Node* NearestWith(Node* node) {
  for (; node; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      if (AsHandler<Handler>(*component)) return node;
    }
  }
  return nullptr;
}

// A handler may destroy the node or add components to it.
template <class Handler, class Parameter>
void Send(Ref<Node> node, void (Handler::*callback)(Parameter), std::decay_t<Parameter> argument) {
  // Every matching handler on the node gets the event, not just the first.
  for (size_t i = 0; node && i < node->Components().size(); ++i) {
    if (Handler* handler = AsHandler<Handler>(*node->Components()[i])) {
      Guarded([&] { (handler->*callback)(argument); });
    }
  }
}

Node* NodeAt(Vec2 screen) {
  const std::optional<RaycastHit> hit = EventSystem::Raycast(screen);
  return hit ? hit->node.Get() : nullptr;
}

bool IsOverPressed(const Gesture& gesture) {
  return gesture.pressed &&
         NearestWith<PressHandler>(NodeAt(gesture.event.position)) == gesture.pressed.Get();
}

Gesture Begin(const Touch& touch) {
  // May be null. The gesture then starts with empty references and sends nothing, yet it still
  // occupies `current`, so other fingers wait until this one lifts.
  Node* target = NodeAt(touch.position);
  Gesture gesture{.finger = touch.fingerId,
                  .event = {.position = touch.position, .pressPosition = touch.position, .target = target},
                  .pressed = NearestWith<PressHandler>(target),
                  .draggable = NearestWith<DragHandler>(target)};
  Send(gesture.pressed, &PressHandler::OnPointerDown, gesture.event);
  Send(gesture.draggable, &DragHandler::OnDragPossible, gesture.event);
  return gesture;
}

void Move(Gesture& gesture, Vec2 position) {
  PointerEvent& event = gesture.event;
  event.delta = position - std::exchange(event.position, position);
  // A resting finger sends nothing, even if the graphics beneath it change; `inside` is looked at
  // again on its next move.
  if (event.delta == Vec2{}) return;

  const float threshold = kDragThreshold * std::min(Screen::Size().x, Screen::Size().y);
  // Measured from where the press began, so a slow drag adds up over frames. On a screen of 1080
  // by 1920 it starts at 21.6 pixels.
  if (gesture.draggable && !gesture.dragging && Distance(position, event.pressPosition) >= threshold) {
    gesture.dragging = true;
    // A node that takes both keeps its press until the drag ends. Any other pressed node is
    // released here, and emptying the reference keeps End from releasing it a second time.
    if (gesture.pressed != gesture.draggable) {
      Send(std::exchange(gesture.pressed, nullptr), &PressHandler::OnPointerUp, event);
    }
    Send(gesture.draggable, &DragHandler::OnBeginDrag, event);
  }
  if (gesture.dragging) {
    Send(gesture.draggable, &DragHandler::OnDrag, event);
  } else if (const bool inside = IsOverPressed(gesture); std::exchange(gesture.inside, inside) != inside) {
    Send(gesture.pressed, &PressHandler::OnPointerOver, inside);
  }
}

void End(const Gesture& gesture, bool cancelled) {
  // Settled before OnPointerUp is sent, since its handlers may move or remove what lies under the
  // finger.
  const bool click = !cancelled && !gesture.dragging && IsOverPressed(gesture);
  Send(gesture.pressed, &PressHandler::OnPointerUp, gesture.event);
  if (click) Send(gesture.pressed, &PressHandler::OnPointerClick, gesture.event);
  if (gesture.dragging) Send(gesture.draggable, &DragHandler::OnEndDrag, gesture.event);
}

// Answers whether the gesture goes on.
bool Continue(Gesture& gesture) {
  const std::span<const Touch> touches = Input::Touches();
  const auto found = std::ranges::find(touches, gesture.finger, &Touch::fingerId);
  // A touch that is only now beginning under the same id is a new one. The old gesture is
  // cancelled, and Update can start another from this touch.
  const bool lost = found == touches.end() || found->phase == TouchPhase::Began;
  const Touch touch = lost ? Touch{.phase = TouchPhase::Canceled} : *found;
  // A cancelled touch brings no usable position, so the last one known stays in the event.
  if (touch.phase != TouchPhase::Canceled) Move(gesture, touch.position);
  if (!touch.IsHeld()) End(gesture, touch.phase == TouchPhase::Canceled);
  return touch.IsHeld();
}

}  // namespace

void EventSystem::Update() {
  Canvas::FitAll();
  // Taken out while handlers run, in case one of them resets the system.
  if (std::optional<Gesture> gesture = std::exchange(current, std::nullopt); gesture && Continue(*gesture)) {
    current = gesture;
  }
  const std::span<const Touch> touches = Input::Touches();
  const auto began = std::ranges::find(touches, TouchPhase::Began, &Touch::phase);
  if (!current && began != touches.end()) current = Begin(*began);

  if (Input::Wheel() != Vec2{}) {
    const Vec2 position = Input::PointerPosition();
    Node* target = NodeAt(position);
    Send(NearestWith<WheelHandler>(target), &WheelHandler::OnScroll,
         {.position = position, .pressPosition = position, .wheel = Input::Wheel(), .target = target});
  }
}

void EventSystem::Reset() { current.reset(); }

}  // namespace purlwick
