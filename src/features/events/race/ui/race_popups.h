// The race's popups: the reward of a settled round (claim, or double it with an ad), the welcome of a new
// period with its countdown, and the help.
#pragma once

#include <memory>
#include <vector>

#include "framework/ui/popup_base.h"
#include "framework/utility/activity_countdown.h"
#include "framework/utility/reward_layout.h"

namespace purlwick {

// The popups hold these types through Ref and shared_ptr, which need no full definition here, so
// including this header does not pull in theirs.
class Animator;
class Button;
class Label;
class FennowFlightRewardUIData;
class FennowFlightWelcomeUIData;

class FennowFlightReward : public PopupBase {
 public:
  static constexpr float ShowAnimationDuration = 0.87f;
  static constexpr float HideAnimationDuration = 0.2f;
  static constexpr int RewardMultiplier = 2;

  // Rank text and grid places come straight from RewardLayout, so a change to either rule belongs
  // there and reaches its other users too.
  static std::string GetOrdinalRank(int rank) { return RewardLayout::OrdinalPlace(rank); }
  static Vec2 GetRewardPosition(int index, int count) { return RewardLayout::GridPosition(index, count); }

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;
  void RefreshDailyFirstAdBonusExtra();

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  Animator* GetViewAnimator() override;
  // Alpha is 0, so the mask colour this popup gives is fully transparent.
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }

 private:
  void RefreshRewards(int multiplier);
  void RefreshClaimButtons(bool show);
  void OnClickDouble();
  void OnVideoSuccess();

  std::shared_ptr<FennowFlightRewardUIData> data_;
  Ref<Button> continue_, claim_, double_;
  Ref<Node> extra_, reward_root_, reward_template_;
  Ref<Label> double_text_, ranking_, message_;
  Ref<Animator> animator_;
  std::vector<Ref<Node>> items_;
  bool has_double_claimed_ = false;
  Connection bonus_changed_;
};

// Overrides neither animation hook, unlike the reward and help popups, so it shows and hides the
// way PopupBase does. It does override OnUpdate, since a running countdown needs a call per frame.
class FennowFlightWelcome : public PopupBase {
 public:
  // Taken from ActivityCountdown rather than set here, so the two intervals cannot drift apart.
  static constexpr float CountdownRefreshInterval = ActivityCountdown::RefreshInterval;

  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;
  void OnUpdate() override;

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;

 private:
  std::shared_ptr<FennowFlightWelcomeUIData> data_;
  Ref<Button> close_, play_;
  ActivityCountdown countdown_;
};

// Has no member for the data passed to OnInit and no per-frame update; its own state is one button
// and the animator.
class FennowFlightHelpView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  Animator* GetViewAnimator() override;

 private:
  Ref<Button> continue_;
  Ref<Animator> animator_;
};

}  // namespace purlwick
