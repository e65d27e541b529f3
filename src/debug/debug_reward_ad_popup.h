// The rewarded-ad test popup "DebugRewardAdPopup": plays one ad of the placement "Rewarded1" and closes
// when it grants its reward. It borrows the push-permission popup's template.
#pragma once

#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Label;

class DebugRewardAdPopup : public PopupBase {
 public:
  static constexpr char Placement[] = "Rewarded1";

  void OnInit(UIDataPtr data) override;
  void OnDelete() override;

  void ShowRewardAd();
  void SetRewardButtonInteractable(bool interactable);
  // Gives the button back after an ad that failed or closed without a reward.
  void RestoreRewardButton();
  void ClosePopup();
  bool IsRequestRunning() const { return _rewardRequestRunning; }

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  bool CloseOnBackKey() const override { return true; }

 private:
  static void SetText(Ref<Label> label, std::string_view value);

  Ref<Button> _closeButton;
  Ref<Button> _rewardButton;
  Ref<Label> _titleText;
  Ref<Label> _descriptionText;
  Ref<Label> _rewardButtonText;
  bool _rewardRequestRunning = false;
};

}  // namespace purlwick
