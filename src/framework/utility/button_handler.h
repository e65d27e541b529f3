// Turns presses on a UI element, or taps on a world object's collider, into three events.
#pragma once

#include <optional>

#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace purlwick {

class ButtonHandler : public Component, public PressHandler {
 public:
  // Whether the frontmost UI at a point is someone else's and sorts above all of this object.
  bool IsPointerBlockedByHigherUi(Vec2 screenPosition) const;
  // Of the canvas above and the renderers below; never under 0.
  int GetTopSortingOrder() const;

  void OnPointerDown(const PointerEvent&) override { onPointerDown.Emit(); }
  void OnPointerUp(const PointerEvent&) override { onPointerUp.Emit(); }
  void OnPointerClick(const PointerEvent&) override { onPointerClick.Emit(); }
  void Update() override;

  Signal<> onPointerDown;
  Signal<> onPointerUp;
  Signal<> onPointerClick;

 protected:
  void OnDisable() override { finger_.reset(); }

 private:
  // The one that went down on the collider.
  std::optional<int> finger_;
};

}  // namespace purlwick
