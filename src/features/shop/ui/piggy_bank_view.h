// The piggy bank popup: the period's progress on a slider with its two marks (the can-buy amount and the
// chest of the full bank), a line of advice, a preview of what the bank holds, the pig (its eyes closed once
// it is full) and the button that breaks it. Tapping the chest opens a bubble with the full bank's rewards.
// PiggyBankUILogic opens it and hears when it has closed.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Label;
class Slider;

// A bubble over one node of the popup, listing rewards; it keeps inside the popup's background.
class PiggyBankChestBubble : public Tracked {
 public:
  static constexpr float BoundaryEdgePadding = 25;

  PiggyBankChestBubble(Ref<Node> root, Ref<Node> boundary, UIPanelBase* panel);
  void OpenChestBubble(Ref<Node> chest, const std::vector<RewardPair>& rewards, bool play_open_animation);
  void SetActive(bool active);
  void Dispose();

 private:
  void Close();
  void Fill(const std::vector<RewardPair>& rewards);
  void AlignTo(Node& chest);

  Ref<Node> root_, button_node_, bubble_node_, bubble_bg_, arrow_, award_template_;
  Ref<Node> boundary_;
  UIPanelBase* panel_;
  std::vector<Ref<Node>> items_;
  float bubble_node_x_ = 0;
  float arrow_x_ = 0;
  bool usable_ = false;
  Tween closing_;
};

struct PiggyBankTierNode {
  Ref<Node> node;
  Ref<Button> chestButton;
  int tierId = 0;
};

class PiggyBankUIView : public PopupBase {
 public:
  static constexpr char ChestChildName[] = "Chest";
  static constexpr char CoinsChildName[] = "Coins";
  static constexpr char CoinsTextName[] = "Text";
  static constexpr char CoinsShadowTextName[] = "Text 1";
  static constexpr char RewardTemplateChildName[] = "RewardTemplate";
  static constexpr char RewardTemplateIconChildName[] = "Icon";
  static constexpr char RewardTemplateNumChildName[] = "num";
  static constexpr char TipsFillPromptKey[] = "PiggyBank_FillPrompt";
  static constexpr char TipsReadyPromptKey[] = "PiggyBank_ReadyPrompt";
  static constexpr char TipsFullPromptKey[] = "PiggyBank_FullPrompt";
  static constexpr float SliderMinNormalized = 0.12f;

  ~PiggyBankUIView() override;

  void OnInit(UIDataPtr data) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;
  void RefreshDisplay();

  float SliderValue() const;
  const std::vector<PiggyBankTierNode>& TierNodes() const { return tier_nodes_; }

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;

 private:
  Ref<Node> CloneTemplate(Node& source, Node& parent, const char* context);
  bool IsWholePopup(const Node& node) const;
  void ClearTierNodes();
  void ClearRewardItems();
  void BuildTierNodes(int can_buy, int full);
  void PlaceMark(Node& mark, float fraction);
  void BuildRewardPreview(bool full);
  void SetProgressState(int progress, int full);
  void OnBankButton();

  Ref<Node> pig_open_, pig_closed_, bg_, full_, slider_node_, slider_background_, tier_template_;
  Ref<Slider> slider_;
  Ref<Node> rewards_pop_, reward_template_, button_green_, button_grey_;
  Ref<Label> tips_txt_, price_txt_;
  std::unique_ptr<PiggyBankChestBubble> chest_bubble_;
  std::vector<PiggyBankTierNode> tier_nodes_;
  std::vector<Ref<Node>> rewards_pop_items_;
  bool close_finished_ = false;
};

}  // namespace purlwick
