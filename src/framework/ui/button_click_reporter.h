// Announces every press of the button on its node on the bus. Panels put one on each of their buttons.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace purlwick {

class UGUIButtonClickReporter : public Component, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent& event) override;
};

}  // namespace purlwick
