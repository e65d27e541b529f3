// The one-tap intro before the rewarded ad that brings the day's first-ad bonus. ExtraUILogic turns its
// closing into one call of the ad's continuation, or of the abandon callback when it cannot open. The
// bonus is switched off at present, so the intro never comes.
#pragma once

#include <functional>

#include "framework/core/logic_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class ExtraUILogic : public BaseLogic {
 public:
  using Action = std::function<void()>;
  using BaseLogic::OpenUI;

  // True when the caller must wait for `on_closed_continue`; false when the request has already been
  // given up. Exactly one of the two callbacks runs, once.
  bool OpenUI(Action on_closed_continue, Action on_intro_abandoned);
  void CloseUI() override;
  void InvokeContinueOnce() { Resolve(true); }
  void NotifyViewClosed() { Resolve(true); }
  void NotifyIntroAbandoned();
  void OnDelete() override;

 private:
  void Resolve(bool continue_ad);

  Action _onClosedContinue;
  Action _onIntroAbandoned;
  bool _continueInvoked = true;
};

class ExtraUIView : public PopupBase {
 public:
  static constexpr char ClickCatcherName[] = "ClickCatcher";

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string&) override { OnOpenFinish(); }
  void DoHideAnimation(const std::string&) override { OnCloseFinish(); }
  void OnDelete() override;

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }

 private:
  void OnClickClose();

  Ref<Button> _clickButton;
  bool _hasRequestedClose = false;
};

}  // namespace purlwick
