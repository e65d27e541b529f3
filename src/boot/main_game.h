// The app root as this game has it: the procedures that bring the content up, and the main states.
#pragma once

#include "app/flow/main_game_base.h"
#include "base/task.h"

namespace purlwick {

class MainGame : public MainGameBase {
 private:
  void Start() override {
    StartRoutine(this, RunProcedures());
    StartRoutine(this, StartAgainWithoutFailedDownloads());
  }
  void OnEnteringBackground() override;
  void OnApplicationQuit() override;

  Task<> RunProcedures();
  Task<bool> ProcedureInitResources();
  Task<> ProcedurePreload();
  void StartGame();
  Task<> StartAgainWithoutFailedDownloads();
  bool CanStartAgain() const;
};

}  // namespace purlwick
