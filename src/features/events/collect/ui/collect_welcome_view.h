// The two small popups of the collect event: the welcome of a new period (its theme, the grand prize and the
// time left), and the tip that collect levels now run against a timer. Each is queued as a task and
// finishes it when it has closed.
#pragma once

#include "framework/ui/popup_base.h"

namespace purlwick {

class CollectWelcomeUIView : public PopupBase {
 public:
  static constexpr float RefreshInterval = 1.0f;

  void OnInit(UIDataPtr data) override;
  void OnUpdate() override;
  void OnCloseFinish() override;

 private:
  void RefreshTime();

  float time_counter_ = 0;
};

class CollectTimeTipsUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void OnOpenFinish() override;
  void OnCloseFinish() override;

 private:
  bool close_at_once_ = false;
};

}  // namespace purlwick
