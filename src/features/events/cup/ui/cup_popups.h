// The cup's small popups: the welcome of a new list (league and classic), the help, the league tips, and
// the reward of a settled list. A popup opened by a task finishes it once it has closed.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "features/events/cup/ui/cup_rows.h"
#include "framework/ui/popup_base.h"
#include "framework/utility/reward_layout.h"

namespace purlwick {

class Animator;
class Button;
class Image;
class Label;
class FennowCupWelcomeUIData;
class FennowCupRewardUIData;

// One class serves both modes: League() decides whether opening is recorded and the trophy set,
// while buttons, countdown and closing are shared.
class FennowCupWelcome2 : public PopupBase {
 public:
  static constexpr float CountdownRefreshInterval = CupCountdown::RefreshInterval;

  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;
  void OnUpdate() override;

 protected:
  virtual bool League() const { return true; }
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;

 private:
  Ref<Button> close_, play_;
  Ref<Image> trophy_;
  // Null when the popup was opened with data of another type. Play then still clears the task
  // queue but has no callback to run.
  std::shared_ptr<FennowCupWelcomeUIData> data_;
  bool play_after_close_ = false;
  CupCountdown countdown_;
};

class FennowCupWelcome : public FennowCupWelcome2 {
 protected:
  bool League() const override { return false; }
};

// The help of both modes, and the league tips: a page that plays its own clips in and out.
class FennowCupHelpView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;

 protected:
  // Selects the button's name, the node with the animator, the clips, how Continue closes, and
  // whether opening is saved as seen.
  virtual bool Tips() const { return false; }
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  Animator* GetViewAnimator() override;

 private:
  Ref<Button> continue_;
  Ref<Animator> animator_;
};

class FennowCupTips : public FennowCupHelpView {
 protected:
  bool Tips() const override { return true; }
};

// Shows a result and its prizes, and can add the prizes a second time after a video. The league
// mode plays a clip by promotion, demotion or stay; the classic one plays a clip by whether there
// are prizes.
class FennowCupReward2 : public PopupBase {
 public:
  // Added to the text's kept position, and only when there are no prizes.
  static constexpr float TextMsgNoRewardOffsetY = 150;
  static constexpr float RewardColumnSpacing = 2 * RewardLayout::HalfColumnSpacing;
  static constexpr float RewardRowSpacing = 2 * RewardLayout::HalfRowSpacing;

  static std::string GetOrdinalRank(int place) { return RewardLayout::OrdinalPlace(place); }

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;
  // Safe to repeat: it works the badge's visibility out afresh from the button, doubled_ and the
  // bonus manager.
  void RefreshDailyFirstAdBonusExtra();

 protected:
  virtual bool League() const { return true; }
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  Animator* GetViewAnimator() override;
  // Fully transparent, so the background mask that DoShowAnimation sets has an alpha of 0.
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }

 private:
  void LayOut();
  void RefreshRewards();
  void RefreshLeagueResult();
  void OnClickDouble();
  void OnVideoSuccess();
  void OnClickContinue();

  Ref<Button> claim_, double_, continue_;
  Ref<Node> extra_;
  Ref<Label> double_text_, ranking_, message_;
  Ref<Image> head_, head_old_;
  Ref<Node> reward_root_, reward_template_;
  Ref<Node> cup_, glow_, effects_[3];
  // The text's place in the layout, read once in GetComponent before LayOut can move it.
  Vec2 message_at_;
  std::vector<Ref<Node>> reward_items_;
  Ref<Animator> animator_;
  std::shared_ptr<FennowCupRewardUIData> data_;
  // Read by DoShowAnimation in league mode, so RefreshLeagueResult has to run before the popup is
  // shown.
  std::string result_animation_ = "FennowCupReward2_normal";
  // Set by LayOut and read by both animations; it must not change while the popup is open, or the
  // closing clip would not match the opening one.
  bool has_rewards_ = false;
  // True from the first successful video until the next OnInit.
  bool doubled_ = false;
  Connection bonus_changed_;
};

// The classic reward shows the player's avatar in place of a trophy and closes with its own clip.
class FennowCupReward : public FennowCupReward2 {
 protected:
  bool League() const override { return false; }
};

}  // namespace purlwick
