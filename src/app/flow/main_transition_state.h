// The state that every screen change passes through: it takes the old screen down at the end of the
// frame, and enters the new one a moment later.
#pragma once

#include "app/flow/game_flow.h"
#include "base/task.h"
#include "framework/core/state_machine.h"

namespace purlwick {

class MainTransitionState : public IState {
 public:
  static constexpr double kSeconds = 0.23;

  // The values are the MainScreen, the EStartFrom and the state being left.
  void OnEnter(const Args& values) override;
  EStateType GetStateType() const override { return EStateType::TRANSITION; }

 private:
  Task<> Change(std::optional<MainScreen> target, EStartFrom from, Ref<IState> old_state);
};

}  // namespace purlwick
