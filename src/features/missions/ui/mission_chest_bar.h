// The points bar of the daily mission page, with the day's three chests standing along it at their prices and
// the coin where claimed points land; and the bubble that previews a chest's rewards. The page creates both
// on its nodes, feeds them the logic's snapshots and disposes of them. Neither changes any data.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "features/missions/model/daily_mission_ui_logic.h"

namespace purlwick {

class Animator;
class Button;
class Image;
class Label;
class Node;
class Slider;
class UIPanelBase;

class DailyMissionChestBar : public Tracked {
 public:
  static constexpr float ProgressAnimationDuration = 0.45f;
  static constexpr char ChestCloseIdleState[] = "ChestClose";
  static constexpr char ChestCloseClaimableState[] = "ChestClose_open";
  static constexpr int ChestCount = 3;

  using ChestClicked = std::function<void(int reward_index, Ref<Node> chest)>;

  DailyMissionChestBar(Node& root, ChestClicked on_chest_clicked);
  ~DailyMissionChestBar() { Dispose(); }

  void Refresh(int reward_progress, int max_progress, const std::vector<DailyMissionChestViewModel>& chests);
  void SetProgressImmediate(int reward_progress, int max_progress);
  void AnimateProgress(int from, int to, int max_progress, std::vector<DailyMissionChestViewModel> chests,
                       std::function<void()> on_complete);
  void PlayClaimArrivalEffects();
  Ref<Node> CoinRectTransform() const { return coin_; }
  void Dispose();

 private:
  struct ChestNode {
    Ref<Node> Root;
    Ref<Button> Button;
    Ref<Node> ChestCloseObject, ChestOpenObject;
    Ref<Animator> ChestCloseAnimator;
    Ref<Image> ChestCloseImage;
    Ref<Label> PriceText;
    Vec2 DefaultScale{1, 1};
    Tween ScaleTween;
    bool IsPlayingClaimableOpenAnim = false;
  };

  void RefreshChests(const std::vector<DailyMissionChestViewModel>& chests, bool sound);
  void Place(ChestNode& chest, int price) const;
  void Press(ChestNode& chest, bool down);
  static float Share(int progress, int max_progress);

  Ref<Slider> slider_;
  Ref<Node> track_;
  Ref<Node> coin_;
  Ref<Node> coin_effect_, fill_effect_;
  std::array<ChestNode, ChestCount> chests_;
  ChestClicked on_chest_clicked_;
  Tween progress_tween_;
  int max_progress_ = DailyMissionDataManager::MaxRewardProgress;
};

class DailyMissionChestBubble : public Tracked {
 public:
  DailyMissionChestBubble(Node& root, UIPanelBase& page);
  ~DailyMissionChestBubble() { Dispose(); }

  void Open(const std::vector<DailyMissionRewardItem>& rewards, Ref<Node> chest);
  void Close();
  void Dispose();

 private:
  Ref<Node> root_;
  Ref<Button> close_button_;
  Ref<Node> bubble_node_, background_, arrow_, award_template_;
  std::vector<Ref<Node>> awards_;
  Ref<UIPanelBase> page_;
  Tween closing_;
};

}  // namespace purlwick
