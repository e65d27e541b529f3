/*
 * Plays a test rewarded ad from one button and lets only one request run at a time. GetComponent
 * finds the template's controls, OnInit writes the texts, and ShowRewardAd locks the button and
 * starts the ad. The ad's callbacks end in ClosePopup or RestoreRewardButton, which both do
 * nothing once the popup is closing or deleted.
 */
#include "debug/debug_reward_ad_popup.h"

#include "base/debug_utility.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/ad_manager.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "DebugReward";

}  // namespace

void DebugRewardAdPopup::GetComponent() {
  _closeButton = Find<Button>("CloseBtn");
  _rewardButton = Find<Button>("OkBtn");
  _titleText = Find<Label>("Heading");
  _descriptionText = Find<Label>("Textbtm");
  if (!_descriptionText) _descriptionText = Find<Label>("Message");
  _rewardButtonText = _rewardButton ? _rewardButton->GetNode().GetComponentInChildren<Label>() : nullptr;
  // The template's rewards belong to the push prompt.
  UGUIUtil::SetActive(Find("Magnet"), false);
  UGUIUtil::SetActive(Find("Coins"), false);
}

void DebugRewardAdPopup::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  // The labels come from GetComponent, which must have run by now; SetText skips a null label and
  // would leave the template's own words.
  SetText(_titleText, "激励视频测试");
  SetText(_descriptionText, "点击下方按钮播放激励视频，播放成功后自动关闭弹窗。");
  SetText(_rewardButtonText, "观看激励视频");
}

void DebugRewardAdPopup::SetText(Ref<Label> label, std::string_view value) {
  if (label) label->SetText(value);
}

void DebugRewardAdPopup::RegisterUIEvent() {
  if (_closeButton) UGUIUtil::BindButton(_closeButton, this, [this] { ClosePopup(); });
  if (_rewardButton) UGUIUtil::BindButton(_rewardButton, this, [this] { ShowRewardAd(); });
}

void DebugRewardAdPopup::UnRegisterUIEvent() {
  if (_closeButton) UGUIUtil::UnbindButton(_closeButton, this);
  if (_rewardButton) UGUIUtil::UnbindButton(_rewardButton, this);
}

void DebugRewardAdPopup::ShowRewardAd() {
  if (_rewardRequestRunning) return;
  SetRewardButtonInteractable(false);
  // The callbacks can arrive after the popup is gone, so they hold this Ref and test it instead of
  // using a bare this.
  const Ref<DebugRewardAdPopup> self = this;
  std::optional<Vec2> start;
  if (_rewardButton) start = _rewardButton->GetNode().Position();
  const bool started = ADManager::Instance().ShowRewardAd(
      Placement,
      [self] {
        DebugUtility::LogWarning(kTag, "Rewarded1, success");
        if (self) self->ClosePopup();
      },
      [self] {
        DebugUtility::LogWarning(kTag, "Rewarded1, Fail");
        if (self) self->RestoreRewardButton();
      },
      [self] {
        DebugUtility::LogWarning(kTag, "Rewarded1, close");
        if (self) self->RestoreRewardButton();
      },
      start);
  // No ad started, so the button is given back here. self is tested first because IsDelete is a
  // call on the popup itself.
  if (!started && self && !IsDelete()) SetRewardButtonInteractable(true);
}

// Sets the flag and the button together, so that a locked button and a running request always go
// hand in hand.
void DebugRewardAdPopup::SetRewardButtonInteractable(bool interactable) {
  _rewardRequestRunning = !interactable;
  UGUIUtil::SetInteractable(_rewardButton, interactable);
}

void DebugRewardAdPopup::RestoreRewardButton() {
  if (IsDelete() || IsClosing()) return;
  SetRewardButtonInteractable(true);
}

void DebugRewardAdPopup::ClosePopup() {
  if (IsDelete() || IsClosing()) return;
  UGUIManager::Instance().CloseUI(UIStringConfig::DEBUG_REWARD_AD_POPUP);
}

void DebugRewardAdPopup::OnDelete() {
  _rewardRequestRunning = false;
  // The base goes first, while the button refs that UnRegisterUIEvent needs are still set.
  PopupBase::OnDelete();
  _closeButton = _rewardButton = {};
  _titleText = _descriptionText = _rewardButtonText = {};
}

}  // namespace purlwick
