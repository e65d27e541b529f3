// The piggy bank's settlement popup, the bank's step of a win: coins fall into the pig while the bar grows
// from the bank before the win to the bank now. It offers Continue, a rewarded ad that adds one more win's
// coins, and, once the bank is full, the buttons that open the bank popup. On the first crossing of the
// can-buy mark, or when full, the bank popup is laid over it during the fall; when full this popup then hands
// over to the bank popup and closes. PiggyBankUILogic opens it and hears how it closed.
#pragma once

#include "engine/animation/tween.h"
#include "features/shop/model/piggy_bank_logic.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Label;
class Slider;

class PiggyBankCompleteUIView : public PopupBase, public IPiggySettlementView {
 public:
  static constexpr char ComeState[] = "PiggyCompelet_COME";
  static constexpr char OutState[] = "PiggyCompelet_OUT";
  static constexpr float ComeFallbackDuration = 0.5f;
  static constexpr float OutFallbackDuration = 0.5f;
  static constexpr float ComePiggyPhaseDuration = 1.82f;
  static constexpr float CoinFallStartTime = 0.25f;
  static constexpr int DefaultGoldOneGame = 10;
  static constexpr int RewardMultiplier = 2;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void OnOpenFinish() override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;

  bool IsWaitingMainUiOverlay() const override { return waiting_main_ui_overlay_; }
  void OnMainUiOverlayClosed() override;

  bool TryPlayExtraProgressAnim();
  void RestoreAdBtnAfterRvFailed();
  void HidePiggyCoinEffect();
  void RestorePiggyCoinEffect();

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  Animator* GetViewAnimator() override { return animator_.Get(); }

 private:
  int FullThreshold() const;
  int TargetProgress() const;
  bool IsFull() const;
  void ApplyValue(float value);
  void PrepareBarBeforeFall();
  void StartGrowth();
  void JumpToTarget();
  void SetSettlementButtonsVisible(bool visible);
  void RefreshActionButtons(bool allow_bank_button);
  void RefreshBadge(bool allowed);
  void RestoreAfterAd();
  void OpenOverlay();
  bool TryStartOverlayAfterExtra();
  void StartExtraProgressAnim();
  void OnExtraFinished();
  void FinishExtraAnim();
  void OnContinue();
  void OnBankButton();
  void OnAdButton();

  Ref<Animator> animator_;
  Ref<Node> other_btns_, continue_btn_, action_btns_, ad_btn_, buy_btn_, piggy_icon_, badge_buy_btn_,
      coin_effect_;
  Ref<Label> ad_text_, progress_txt_;
  Ref<Slider> slider_;

  float displayed_progress_ = 0;
  Tween progress_tween_;
  bool open_activity_on_close_ = false;
  bool is_watching_rv_ = false;
  bool rv_granted_ = false;
  bool extra_progress_anim_started_ = false;
  bool overlay_main_ui_ = false;
  bool waiting_main_ui_overlay_ = false;
  bool handed_off_to_main_ui_ = false;
  bool close_finished_ = false;
};

}  // namespace purlwick
