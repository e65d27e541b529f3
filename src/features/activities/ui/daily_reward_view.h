// The seven-day login reward popup "DailyRewardUIView": seven day cards, today's glowing, the claim and the
// claim doubled by a rewarded ad, and the countdown to tomorrow's. DailyRewardUILogic grants; the popup only
// shows and flies the items off. While it is open the day does not change under it.
#pragma once

#include <vector>

#include "features/activities/model/daily_reward_data.h"
#include "framework/timers/timer.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Image;
class Label;

// One day card, "Day1" to "Day7".
class DailyRewardItemWidget {
 public:
  DailyRewardItemWidget(Node& card, DailyRewardItemUIData data, UIPanelBase& panel);
  void Refresh(DailyRewardItemUIData data);
  Node* UINode() const { return card_.Get(); }
  const DailyRewardItemUIData& Data() const { return data_; }
  std::vector<Ref<Image>> GetRewardImages() const;
  std::vector<Ref<Label>> GetRewardTexts() const;

 private:
  void Draw();

  Ref<Node> card_;
  DailyRewardItemUIData data_;
  UIPanelBase& panel_;
};

class DailyRewardPopUI : public PopupBase {
 public:
  static constexpr float RefreshInterval = 1.0f;
  static constexpr int CrossDayCountdownFlashThresholdSeconds = 5;
  static constexpr float RewardFloatStartDelay = 0.12f;
  static constexpr float RewardFloatStepDelay = 0.18f;
  static constexpr float RewardFloatDuration = 1.0f;
  static constexpr int ClaimEffectSortingOrder = 7600;
  static constexpr float AdWaitSeconds = 2.33f;
  static constexpr char AdPlacement[] = "login_double";

  void OnInit(UIDataPtr data) override;
  void OnUpdate() override;
  void OnDelete() override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;

  void RefreshDailyFirstAdBonusExtra();
  void ClickClaimBtn();
  void ClickDoubleClaimBtn();
  void ClickCloseBtn();
  bool IsWaitingAdReward() const { return waiting_ad_; }

 protected:
  // The template's own backdrop dims what lies below.
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }

 private:
  void FullRefresh();
  void RefreshClaimButtons();
  void RefreshTimeText();
  void ClaimReward(bool is_double);
  void PlayClaimEffects(int index, const std::vector<Ref<Image>>& images, Node* card);
  void FlyRewards(const std::vector<DailyRewardSmallData>& items, bool is_double,
                  const std::vector<Ref<Image>>& images, const std::vector<Ref<Label>>& texts, Node* card);
  void EndAdWait();

  Ref<Button> close_btn_, ok_btn_, double_btn_;
  Ref<Node> double_extra_, double_ad_icon_, time_node_, tomorrow_;
  Ref<Label> time_text_;
  std::vector<DailyRewardItemWidget> cards_;
  std::vector<Ref<Node>> claim_effects_, static_effects_;
  float refresh_timer_ = 0;
  int last_countdown_ = -1;
  bool hide_countdown_ = false;
  bool has_pending_reward_ = false;
  bool waiting_ad_ = false;
  TimerPtr ad_timer_;
};

}  // namespace purlwick
