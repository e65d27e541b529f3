// The panel after every won journey level: the stars the level earned, the encouragement line and the chest
// bar filling with the level's stars; then one chest popup per chest the level filled, the story papers it
// handed out, the settlement's popup chain, and a Continue button that starts the latest journey level (or
// leads home once a themed cycle is over). It writes no saved data: the journey settled the win already, and
// JourneyUILogic decides where the player goes once it has closed.
#pragma once

#include <memory>
#include <vector>

#include "base/math.h"
#include "engine/animation/tween.h"
#include "features/journey/ui/journey_complete_data.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "framework/ui/ui_panel_base.h"

namespace purlwick {

class Button;
class Label;
class Slider;
class SkeletonGraphic;

class JourneyComplete : public UIPanelBase {
 public:
  static constexpr char ComeAnimationBase[] = "Journey_come";
  static constexpr char OutAnimationBase[] = "Journey_out";
  static constexpr char CharacterComeAnimation[] = "All_jizhang";
  static constexpr char CharacterIdleAnimation[] = "All_idle01";
  static constexpr float ComeAnimationFallbackDuration = 1.33f;
  static constexpr float OutAnimationFallbackDuration = 0.2f;
  static constexpr float ContinueButtonAnimationDuration = 11.f / 30.f;
  static constexpr float BoxTipDuration = 5.0f;
  static constexpr float SliderAnimationDuration = 0.35f;
  static constexpr char PaperRewardIconName[] = "Common_LetterChip_Token";
  // How much of the card the in-level rewards' row takes, in canvas units.
  static constexpr float RewardRowHeight = 110;

  // The animator state of the opening or closing for a star count: the base alone for none.
  static std::string StateName(std::string_view base, int stars);

  void OnInit(UIDataPtr data) override;
  void OnOpen(const std::string& openAni) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;
  void OnDelete() override;
  void OnUpdate() override;

  int StarCount() const { return star_count_; }

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  void PlaySound() override;

 private:
  bool Gone() const { return IsDelete() || is_closing_; }
  void InitializeView();
  void RefreshPinataContinueButton();
  void RefreshEncourageText();
  void RefreshInLevelRewards();
  void RefreshStars();
  void RefreshProgress(int progress, int target);
  void RefreshRewardPreview();
  int ProgressBefore() const;
  int ProgressAfter() const;
  int TargetBefore() const;
  int TargetAfter() const;
  bool EarnedChest() const;
  float PlayAnimatorState(const std::string& state, float fallback);

  void FinishOpenAnimation();
  void StartSettlementFlow();
  JourneyCompleteFacts Facts();
  void RunBeforeSettlement(size_t gate);
  void PlayBoxProgress();
  void OnProgressAnimationComplete();
  void ShowRewardBatchPopup(size_t index);
  void ShowPendingPapersOrStartTasks();
  void ShowNextPendingPaper(int paper);
  void OnPaperClosed(int paper, bool consumed);
  void StartSettlementTasks();
  void ShowContinueButton();
  void TryEnableContinueButton();
  void OnClickContinue();
  void OnClickBox();
  void SetBoxTipVisible(bool visible);
  void CancelBoxTipTimer();
  void OnJourneyWelcomeGoHome();
  void CloseAndEnterLatestJourney();
  void SetContinueInteractable(bool on);
  bool AllContinueInteractable() const;
  bool HasContinueButton() const { return continue_root_ && (continue_button_ || pinata_button_); }

  std::shared_ptr<JourneyTempData> settlement_;
  JourneyCompleteUIData* ui_data_ = nullptr;
  int star_count_ = 0;
  bool is_period_transition_ = false;
  bool is_open_animating_ = false;
  bool flow_started_ = false;
  bool paper_popup_opening_ = false;
  bool settlement_tasks_started_ = false;
  bool continue_button_ready_ = false;
  bool continue_clicked_ = false;
  bool is_closing_ = false;
  bool enter_journey_after_close_ = false;
  bool return_home_after_close_ = false;
  int pending_journey_level_id_ = 0;
  bool use_pinata_button_ = false;
  bool is_box_tip_showing_ = false;
  TimerPtr box_tip_timer_;
  TimerPtr open_timer_;
  TimerPtr close_timer_;
  std::vector<Tween> tweens_;

  Ref<Node> continue_root_;
  Ref<Button> continue_button_;
  Ref<Button> pinata_button_;
  Ref<Label> continue_label_;
  Ref<Label> pinata_label_;
  Ref<Label> encourage_;
  Ref<Button> box_button_;
  Ref<Slider> box_slider_;
  Ref<Label> box_progress_;
  Ref<Node> box_tip_;
  Ref<Node> box_tip_content_;
  Ref<Node> reward_node_;
  // The card as authored, with the rewards' row; it drops the row when the level brought none.
  Ref<Node> card_;
  Vec2 card_size_;
  Vec2 card_position_;
  Ref<SkeletonGraphic> character_;
  Ref<Node> stars_[3];
};

}  // namespace purlwick
