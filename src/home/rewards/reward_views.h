// The three panels of the reward presentation: the mask that holds input throughout, the chest that drops
// in and opens, and the page that lists the items and floats them up when it is tapped. RewardsUILogic
// opens and closes them; none darkens the screen or makes a sound of its own.
#pragma once

#include <vector>

#include "framework/ui/popup_base.h"
#include "home/rewards/rewards_logic.h"

namespace purlwick {

class HorizontalLayoutGroup;
class SkeletonGraphic;
class Template;

class RewardMaskUIView : public PopupBase {
 public:
  void DoShowAnimation(const std::string&) override { OnOpenFinish(); }
  void DoHideAnimation(const std::string&) override { OnCloseFinish(); }

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }
};

class RewardChestUIView : public PopupBase {
 public:
  static constexpr float MoveSeconds = 1;
  // Into its "start" clip, where it hits the ground.
  static constexpr float ChestLandsSeconds = 0.22f;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string&) override { OnOpenFinish(); }
  void DoHideAnimation(const std::string&) override { OnCloseFinish(); }

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }

 private:
  void OnOpened();

  std::shared_ptr<RewardsData> _data;
  Vec2 _startPos;
  Ref<Node> _chest;
  bool _isFly = false;
};

// One float to play when the page closes.
struct RewardFlyRequest {
  int RewardId = 0;
  int Count = 0;
  Vec2 StartPos;
  bool ShowExtraBadge = false;
};

class RewardsUIView : public PopupBase {
 public:
  static constexpr float RewardFlyStartDelayAfterClose = 0.12f;
  static constexpr float RewardFlyItemStaggerDelay = 0.08f;
  static constexpr float ComeSeconds = 0.75f;
  static constexpr float OutSeconds = 0.26f;
  // Of a page that closes by itself.
  static constexpr float SelfFloatDelay = 0.3f;
  static constexpr float SelfCloseDelay = 2.1f;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& open_ani) override;
  void DoHideAnimation(const std::string& close_ani) override;
  void OnDelete() override;

  // Bound to the full-screen button and to the collect button.
  void CloseBtn();
  // The page has come, and takes its tap.
  bool IsReady() const { return m_CanClose && !m_IsClosing; }

  // Plays the floats of the requests, and `on_done` once all that started have ended.
  static void PlayFloats(std::vector<RewardFlyRequest> requests, bool skip_coins, bool use_fade,
                         std::function<void()> on_done);

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }
  Animator* GetViewAnimator() override;

 private:
  RewardUIType Type() const;
  void AppendPendingBonusItems();
  void ShowNodesOfType();
  // Without a template the page has no items, and closes as ever.
  void BuildItems(const Template* item);
  void WaitForOpening();
  void CloseByItself();
  void SetCloseInteraction(bool can_close);
  std::vector<RewardFlyRequest> CollectFlyRequests() const;

  std::shared_ptr<Template> m_ItemTemplate;
  std::shared_ptr<RewardsData> m_RewardData;
  Ref<Node> m_RewardsPanel;
  Ref<Node> m_RewardsPanelSecond;
  Ref<Button> m_MaskBtn;
  Ref<Button> m_CollectBtn;
  std::vector<Ref<Node>> m_RewardItems;
  bool FlyReward = false;
  bool m_CanClose = false;
  bool m_IsClosing = false;
  int m_OpenAnimationVersion = 0;
  Ref<Animator> view_animator_;
  bool animator_looked_up_ = false;
};

}  // namespace purlwick
