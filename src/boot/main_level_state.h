// The main state that plays one level, inside a LevelGame of its own.
#pragma once

#include "framework/core/state_machine.h"

namespace purlwick {

class BaseGame;

class MainLevelState : public IState {
 public:
  // The value is the EStartFrom.
  void OnEnter(const Args& values) override;
  void OnExit() override;

 private:
  Ref<BaseGame> m_Game;
};

}  // namespace purlwick
