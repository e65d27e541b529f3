// The main state that shows the home screen.
#pragma once

#include "framework/core/state_machine.h"

namespace purlwick {

class MainBuildingState : public IState {
 public:
  // The value is the EStartFrom.
  void OnEnter(const Args& values) override;
  void OnExit() override;
};

}  // namespace purlwick
