// A story paper of the journey: it unfolds, shows its little story, and closes on Continue. Opening it marks
// the paper as shown; the record's OnClosed tells the opener whether that took it off the pending list, so
// that the next one can follow.
#pragma once

#include "features/journey/ui/journey_ui_logic.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Label;

class JourneyMissionsPaper : public PopupBase {
 public:
  static constexpr char OpenState[] = "Journey_Missionspaper_open";
  static constexpr char OutState[] = "Journey_Missionspaper_out";
  static constexpr float OpenSeconds = 1.333f;
  static constexpr float OutSeconds = 0.42f;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;

  // Another closed listener of the open paper, run after the first; false once the close has been handled,
  // for no listener, or without a record.
  bool TryAddClosedListener(std::function<void(bool consumed)> on_closed);
  // Closes the paper without telling its opener, unless a close was asked for already.
  void CancelWithoutCallback();

 protected:
  Animator* GetViewAnimator() override;
  bool UsePopupTween() const override { return false; }

 private:
  void OnClickContinue();

  std::shared_ptr<JourneyMissionsPaperUIData> data_;
  bool close_requested_ = false;
  bool close_handled_ = false;
  bool consumed_on_open_ = false;
  bool animating_ = false;
  TimerPtr timer_;
};

}  // namespace purlwick
