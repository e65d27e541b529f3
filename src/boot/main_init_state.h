// The first main state: the whole start-up, from the SDK to the choice of the first screen. A step that
// fails is logged and leaves the loading page up, unless the start ran on downloaded content: that content is
// then set aside, never to be tried again, and the game starts again on the content it ships.
#pragma once

#include "app/flow/game_flow.h"
#include "base/task.h"
#include "framework/core/state_machine.h"

namespace purlwick {

class MainInitState : public IState {
 public:
  static bool IsChineseSystemLanguage();

  void OnEnter(const Args& values) override;

 private:
  Task<> PrepareByLoadingAsync();
  Task<> ShowLoadingPage();
  Task<> LoadTablesAndPlayerData();
  Task<> EnterFirstScreen(CompletionSource<bool> templates, double templates_start);
  Task<> MonitorFrames();
  void StopFrameMonitor();

  Routine frame_monitor_;
  float longest_frame_ = 0;
};

}  // namespace purlwick
