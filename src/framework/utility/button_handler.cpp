/*
 * Follows one finger from its landing on the collider until it lifts, and emits a click if it
 * lifts there with no higher UI in the way. Pointer events from the UI reach the signals without
 * passing through Update.
 */
#include "framework/utility/button_handler.h"

#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace purlwick {

void ButtonHandler::Update() {
  for (const Touch& touch : Input::Touches()) {
    const Collider* collider = GetComponent<Collider>();
    const bool over =
        collider && collider->Enabled() && collider->OverlapPoint(ScreenToWorldPoint(touch.position));
    if (touch.phase == TouchPhase::Began && over) finger_ = touch.fingerId;
    if (touch.IsHeld() || finger_ != touch.fingerId) continue;
    // Cleared before the test below, so a touch that is cancelled or lifts elsewhere also ends the
    // press.
    finger_.reset();
    if (touch.phase == TouchPhase::Ended && over && !IsPointerBlockedByHigherUi(touch.position)) {
      return onPointerClick.Emit();
    }
  }
}

bool ButtonHandler::IsPointerBlockedByHigherUi(Vec2 screenPosition) const {
  const std::optional<RaycastHit> hit = EventSystem::Raycast(screenPosition);
  return hit && !hit->node->IsChildOf(GetNode()) && hit->sortingOrder > GetTopSortingOrder();
}

int ButtonHandler::GetTopSortingOrder() const {
  const Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
  // With this canvas at 5 and renderers at 3 and 12 the top is 12; other UI must then sort at 13
  // or more to block.
  int top = canvas ? std::max(canvas->EffectiveSortingOrder(), 0) : 0;
  for (const Renderer* renderer : GetNode().GetComponentsInChildren<Renderer>()) {
    if (!dynamic_cast<const Canvas*>(renderer)) top = std::max(top, renderer->sortingOrder);
  }
  return top;
}

}  // namespace purlwick
