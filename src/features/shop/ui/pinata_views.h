// The pinata's two views. The reward popup shows three closed pinatas after a won pinata level: the player
// cracks one for the free reward, and may watch a video to crack the other two. The basket is a widget of the
// level's HUD: when the pinata is collected, its icon flies along a curve from the board into the basket,
// which shows the count and leaves again.
#pragma once

#include <array>
#include <optional>

#include "base/task.h"
#include "engine/animation/tween.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/pinata_logic.h"
#include "framework/ui/popup_base.h"
#include "puzzle/hud/event_widgets.h"

namespace purlwick {

class Label;
class SkeletonGraphic;

struct PinataGiftPackItemNodes {
  Ref<Button> Button;
  Ref<Node> Effect;
  Ref<SkeletonGraphic> Skeleton;
  Ref<Image> RewardIcon;
  Ref<Label> RewardText;
};

// Widgets and rewards sit in two arrays of the same length, PinataDataManager::RewardSlots, so one
// slot index picks both a pinata's nodes and its reward.
class PinataGiftPackUIView : public PopupBase {
 public:
  static constexpr char SkeletonComeAnimation[] = "come";
  static constexpr char SkeletonIdleAnimation[] = "idle";
  static constexpr float SkeletonIdleMixOverlap = 0.3f;
  static constexpr char OpenAnimationName[] = "PinataGiftPack_come";
  static constexpr char CloseAnimationName[] = "PinataGiftPack_out";

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;
  void OnDelete() override;

  void OnClickItemBtn(int slot);
  void OnClickAdBtn();
  void OnClickContinueBtn();
  void RefreshDailyFirstAdBonusExtra();

  const PinataGiftPackItemNodes* GetItemNode(int index) const;
  // No range check: std::array's operator[] is undefined outside 0 to RewardSlots - 1, so the
  // caller must keep the index in that range. The result is a reference into the view and may be
  // an empty optional, so test it before reading the reward and don't keep it longer than the
  // view.
  const std::optional<RewardData>& ItemReward(int index) const { return item_rewards_[index]; }
  int ClickIndex() const { return click_index_; }

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  Animator* GetViewAnimator() override { return animator_.Get(); }

 private:
  void InitData();
  void PlaySkeletonEnterAnimation(SkeletonGraphic& skeleton);
  void ShowRewardItem(int slot);

  TimerGroup timer_group_;
  Ref<Animator> animator_;
  bool close_handled_ = false;
  Ref<Button> ad_btn_;
  Ref<Node> ad_btn_extra_;
  Ref<Node> continue_btn_;
  Ref<Label> continue_btn_text_;
  Ref<Node> tip_text_;
  std::array<PinataGiftPackItemNodes, PinataDataManager::RewardSlots> item_nodes_;
  // Starts at 0, which is also the first slot's index, so the number alone can't tell whether the
  // player has picked yet.
  int click_index_ = 0;
  bool has_selected_reward_ = false;
  // Entries start empty, which keeps a slot without a reward apart from one whose reward holds
  // default values.
  std::array<std::optional<RewardData>, PinataDataManager::RewardSlots> item_rewards_;
  bool get_ad_reward_ = false;
  Connection extra_changed_;
};

class PinataBasketItem : public HudPinataBasket, public Tracked {
 public:
  static constexpr float FlyDuration = 0.8f;
  static constexpr float StayDuration = 2.0f;
  static constexpr float ControlSideOffset = 300;
  static constexpr float MinControlSideOffset = 180;
  static constexpr float ControlDownOffset = 220;
  static constexpr float MinControlDownOffset = 150;
  static constexpr float CenterLineDeadZone = 24;
  static constexpr float FlyPathPadding = 24;
  // ArriveScale is the smallest of the three and PeakScale the largest: taken in the order start,
  // peak, arrive, the icon first grows from 1.25 to 1.45 and then shrinks to 0.9.
  static constexpr float StartScale = 1.25f;
  static constexpr float PeakScale = 1.45f;
  static constexpr float ArriveScale = 0.9f;
  static constexpr int FlyInWaitTimeoutMilliseconds = 3000;

  explicit PinataBasketItem(Node& root);
  ~PinataBasketItem() override;

  void Init(const MvpLevelRuntime* runtime) override;
  void RefreshNum(const MvpLevelRuntime* runtime);
  void ShowPinataBasket(const MvpLevelRuntime* runtime, std::optional<Vec2> start_world_position) override;
  Task<> WaitFlyInCompleteAsync() override;
  void OnDelete() override { StopShowAnimation(); }

  // The curve's middle point, kept inside the fly layer.
  static Vec2 ResolveControlPoint(Vec2 start, Vec2 end, const Rect& bounds);
  // A quadratic Bezier passes through start at t = 0 and end at t = 1 but is only pulled toward
  // control. At t = 0.5 the weights are 0.25, 0.5 and 0.25, so heights 0, 200 and 0 give 100.
  static Vec2 EvaluateQuadraticBezier(Vec2 start, Vec2 control, Vec2 end, float t);
  static float ScaleAt(float t);

 private:
  void StopShowAnimation();
  bool TryGetIconLocalPosition(Vec2& position) const;
  Vec2 RestingIconScale() const;
  void ShowArrived(const MvpLevelRuntime* runtime);
  void PlayFly(const MvpLevelRuntime* runtime, Vec2 start);
  void PlayState(std::string_view state);
  // A static coroutine has no this to hold on to: self, waiter and generation are taken by value,
  // so they live in the coroutine's frame while it is suspended.
  static Task<> WaitFor(Ref<PinataBasketItem> self, CompletionSource<> waiter, int generation);

  Ref<Node> root_;
  Ref<Image> icon_image_;
  Ref<Label> num_;
  Ref<Animator> animator_;
  Ref<Node> effect_;
  Ref<Node> fly_parent_;
  Ref<Node> fly_item_;
  Tween show_sequence_;
  // Starts empty, so code that waits must allow for there being no fly to wait for.
  std::optional<CompletionSource<>> fly_in_;
  int fly_generation_ = 0;
  int collected_ = 0;
};

}  // namespace purlwick
