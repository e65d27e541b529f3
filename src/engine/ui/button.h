// The base of all controls, and the plainest of them. A control needs a raycast target on or below
// its node.
//
//   button.onClick.Connect(this, [this] { CloseSelf(); });
#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace purlwick {

enum class Transition { None, Scale };

class Selectable : public Component, public PressHandler {
 public:
  // Enabled, interactable, and under no group that says otherwise.
  bool IsInteractable() const;
  // What the canvas scales the control by as it draws. The node's own scale is left to animations.
  float PressScale() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerOver(bool inside) override { SetPressed(inside && IsInteractable()); }
  void OnPointerUp(const PointerEvent&) override { SetPressed(false); }

  bool interactable = true;
  Transition transition = Transition::Scale;
  float pressedScale = 0.92f;
  // Drawn without its hue, with all it holds, while `interactable` is off: for a control that stays off as a
  // state the player should see. The groups above it do not count, so a popup that takes no taps while it
  // opens keeps its colours.
  bool greyWhenDisabled = false;
  PURLWICK_FIELDS(Selectable, interactable, transition, pressedScale, greyWhenDisabled)

 protected:
  void OnDisable() override;

 private:
  void SetPressed(bool pressed);

  bool pressed_ = false;
  float scale_at_change_ = 1;
  double changed_at_ = 0;
};

class Button : public Selectable {
 public:
  // As a tap would: nothing unless the button is interactable.
  void Click();
  void OnPointerClick(const PointerEvent&) override { Click(); }

  Signal<> onClick;
};

}  // namespace purlwick
