// The lucky wheel popup "LuckySpinUI". It reads LuckySpinEvent and spins through it: the reward is granted at
// the press, then a nine-second sequence turns the wheel onto the won slot, presents the prize and gives the
// buttons back. The home screen's coin animation is held while the popup shows the coins itself.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/tween.h"
#include "framework/timers/timer_group.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Animator;
class Button;
class Image;
class Label;
class LuckySpinEvent;
class Template;
struct Message;

class LuckySpinUIView : public PopupBase {
 public:
  static constexpr float LuckySpinClaimCoinFlyDelay = 0.12f;
  static constexpr float TitleEffectShowDelay = 0.5f;
  static constexpr int CrossDayCountdownFlashThresholdSeconds = 5;
  static constexpr int SlotCount = 8;
  // The sequence, from the press.
  static constexpr float WheelTurnDelay = 1.0f;
  static constexpr float WheelTurnSeconds = 2.0f;
  static constexpr float LandingAt = 5.2f;
  static constexpr float PresentAt = 6.2f;
  static constexpr float SequenceEnd = 9.0f;
  static constexpr int MaxFlyingCoins = 15;
  static constexpr float DailyFirstAdBonusFlyItemStaggerDelay = 0.08f;
  static constexpr float DailyFirstAdBonusFlyItemScale = 1.0f;

  enum class ViewState { FreeSpin, AdSpin, Countdown };

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnUpdate() override;
  void OnClose(const std::string& closeAni) override;
  void OnDelete() override;

  void OnCloseBtnClick();
  void OnSpinBtnClick();
  void OnCoinBtnClick() {}
  void RefreshDailyFirstAdBonusExtra();
  void RefreshForDebug();

  bool IsSpinning() const { return show_anim_; }
  ViewState State() const { return state_; }

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }
  float ShowAnimationTime() const override { return 0.4f; }
  float HideAnimationTime() const override { return 0.2f; }
  Animator* GetViewAnimator() override;

 private:
  template <class T>
  Ref<T> Require(std::string_view path) const;
  void BindNodes();
  void UpdateUI();
  void BuildRewardSlots();
  void RefreshRewardSlots();
  void RefreshRewardSlotByVisibleIndex(int index);
  void UpdateState();
  void UpdateDescription();
  void UpdateSpinButton();
  void SetSpinButtonText(const std::string& text, bool show_ratio);
  void OnGetReward(const Message& message);
  void OnCrossDay();
  void ShowSpinAnim(int index);
  void PresentReward(int index);
  void ShowSingleItem(int item);
  void HandleRewardClaimed(float delay);
  void ReleaseDescription(bool refresh);
  void CacheCoinFlyTarget();
  void ShowCoinCount(int count);
  void PlayLuckySpinCoinFly(int visible_index, int coins, std::function<void()> on_end);
  void LoadCoinTemplate();
  void ScheduleTitleEffect();
  void HoldHomeCoins();
  void ReleaseHomeCoins(float delay);
  // The daily first-ad bonus of an ad spin: kept from the ad's result until the reward is presented.
  void StashDailyFirstAdBonus();
  void RestoreDailyFirstAdBonus();
  void FlyDailyFirstAdBonus();
  bool Alive() const { return !closing_or_deleted_ && !IsDelete(); }
  void Shutdown();
  std::string SlotSprite(int item) const;

  LuckySpinEvent* event_ = nullptr;
  Ref<Button> close_btn_, spin_btn_, coin_btn_;
  Ref<Label> spin_text_, free_spin_text_, description_, spin_text_ratio_, gift_text_, coin_text_;
  Ref<Node> countdown_root_, ad_icon_, spin_extra_, title_effect_, spin_transform_, add_flag_;
  Ref<Image> gift_icon_;
  Ref<Animator> wheel_animator_, root_animator_;
  std::vector<Ref<Image>> reward_images_;
  std::shared_ptr<Template> coin_template_;
  bool coin_template_loading_ = false;
  TimerGroup spin_timers_;
  Tween title_effect_tween_;
  Tween wheel_tween_;
  ViewState state_ = ViewState::Countdown;
  bool show_anim_ = false;
  bool defer_description_ = false;
  int last_countdown_ = -1;
  bool hide_countdown_ = false;
  bool closing_or_deleted_ = false;
  int version_ = 0;
  bool holding_home_coins_ = false;
  std::vector<std::pair<int, int>> bonus_stash_;
};

}  // namespace purlwick
