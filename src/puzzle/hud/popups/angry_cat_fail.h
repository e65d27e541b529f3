// The popup after a bomb has gone off: watch an ad for more time, or start again. There is no third way out.
#pragma once

#include <functional>

#include "framework/core/logic_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class AngryCatFailUIData : public UIDataBase {
 public:
  void OnDelete() override;

  int Level = 0;
  // What every bomb gets if the player carries on.
  int AddedSeconds = 0;
  std::function<void()> OnContinue;
  std::function<void()> OnRestart;
  std::function<void()> OnClosed;
};

class AngryCatFailUILogic : public BaseLogic {
 public:
  static constexpr int DefaultContinueSeconds = 30;

  using BaseLogic::OpenUI;
  // The callbacks may come after their caller has gone: wrap them in Bound.
  void OpenUI(int level, std::function<void(int added_seconds)> on_continue,
              std::function<void()> on_restart);
  void CloseUI() override;
};

class AngryCatFailUIView : public PopupBase {
 public:
  void OnDelete() override;

 private:
  void GetComponent() override;
  void KeepPlaying();
  void Restart();
};

}  // namespace purlwick
