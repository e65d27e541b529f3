// The tip that opens a journey level: it shows the level's time limit, hands the time over to the HUD's
// countdown at 1.5 s and closes itself at 2 s. It blocks input while it shows, without darkening the board.
#pragma once

#include "framework/tasks/task_item.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Label;

class JourneyEnterGameTip : public PopupBase {
 public:
  static constexpr float DisplayDuration = 2.0f;
  static constexpr float HandOffSeconds = 1.5f;
  static constexpr char OpenAnimation[] = "come";

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;
  void OnDelete() override;
  void CloseTip();

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }
  bool UsePopupTween() const override { return false; }
  Animator* GetViewAnimator() override;

 private:
  void HandOff();

  Ref<Label> time_label_;
  int total_seconds_ = 0;
  bool task_transferred_ = false;
  TimerPtr close_timer_;
  TimerPtr hand_off_timer_;
};

}  // namespace purlwick
