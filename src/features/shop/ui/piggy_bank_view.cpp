/*
 * Draws the piggy bank popup and the reward bubble over its chest, and sells the bank. The nodes
 * must be found before the buttons are bound, because binding also draws the bank for the first
 * time. A draw destroys the marks and preview items cloned by the last one, reads the bank again
 * and clones anew from hidden templates. Missing nodes are logged and left null, and the drawing
 * steps that need them are skipped. A paid purchase closes the popup. The hide animation and a
 * fallback timer may both try to end a close, so a flag lets just the first through.
 */
#include "features/shop/ui/piggy_bank_view.h"

#include <algorithm>
#include <cmath>

#include "base/debug_utility.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/model/shop_purchases.h"
#include "features/shop/ui/store_purchase.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "PiggyBankUIView";
constexpr char kBubbleTag[] = "PiggyBankChestBubble";

void LogError(const char* tag, std::string_view message) {
  DebugUtility::LogError(tag, std::string(message));
}

PiggyBankDataManager& Bank() { return PiggyBankDataManager::Instance(); }

}  // namespace

// ---- The chest bubble

PiggyBankChestBubble::PiggyBankChestBubble(Ref<Node> root, Ref<Node> boundary, UIPanelBase* panel)
    : root_(root), boundary_(boundary), panel_(panel) {
  button_node_ = UGUIUtil::FindDeepChild(root_, "ChestBubbleBtn");
  bubble_node_ = UGUIUtil::FindDeepChild(root_, "BubbleNode");
  bubble_bg_ = UGUIUtil::FindDeepChild(bubble_node_, "BubbleBg");
  arrow_ = UGUIUtil::FindDeepChild(bubble_bg_, "BubbleBgArrow");
  award_template_ = UGUIUtil::FindDeepChild(bubble_bg_, "BubbleAward");
  // The award template is not in this test: without it the bubble still opens, but Fill leaves its
  // contents as they are.
  if (!button_node_ || !bubble_node_ || !bubble_bg_ || !arrow_) {
    LogError(kBubbleTag, "缺少 ChestBubbleBtn/BubbleNode/BubbleBg/BubbleBgArrow 节点，气泡功能不可用");
    return;
  }
  // OpenChestBubble refuses to run until this is set, so Fill and AlignTo can use the four nodes
  // without testing them again.
  usable_ = true;
  // The resting x of bubble and arrow is kept because AlignTo shifts both; each opening starts
  // again from these values.
  bubble_node_x_ = bubble_node_->AnchoredPosition().x;
  arrow_x_ = arrow_->AnchoredPosition().x;
  // The template itself serves as the first item, so a single reward needs no clone.
  if (award_template_) items_.push_back(award_template_);
  UGUIUtil::BindButton(button_node_->GetComponent<Button>(), this, [this] { Close(); });
  UGUIUtil::SetActive(root_, false);
}

void PiggyBankChestBubble::SetActive(bool active) {
  if (!root_) return;
  // Close leaves the root at scale 0, so showing it again has to restore the scale or the bubble
  // would be active but invisible.
  if (active) root_->SetLocalScale(1);
  root_->SetActive(active);
}

// Empty rewards leave the bubble as it was. Otherwise it is shown at full scale, filled and then
// aligned, in that order: the width depends on the items, and the alignment measures that width.
void PiggyBankChestBubble::OpenChestBubble(Ref<Node> chest, const std::vector<RewardPair>& rewards,
                                           bool play_open_animation) {
  if (!chest) return LogError(kBubbleTag, "OpenChestBubble 传入的 chestNode 为空");
  if (rewards.empty() || !usable_) return;
  SetActive(true);
  Fill(rewards);
  AlignTo(*chest);
  // Stops a close or an opening still under way, which would otherwise go on changing the scale
  // set below.
  Tween::KillAll(root_.Get());
  if (play_open_animation) {
    // The scale drops to 0 after AlignTo has measured; at scale 0 the bubble's edges would fall
    // together and no overflow could be seen.
    root_->SetLocalScale(0);
    Tween::Scale(root_, 1, 0.2f).SetEase(Ease::OutBack).SetLink(this);
  } else {
    root_->SetLocalScale(1);
  }
}

// A close once begun runs to its end: begun again from where it stands, the curve's first swell would grow
// the bubble with every tap and never let it shrink.
void PiggyBankChestBubble::Close() {
  if (!root_ || !root_->ActiveSelf() || closing_) return;
  // The completion holds its own reference to the root, so it does not need to reach through the
  // bubble object.
  const Ref<Node> root = root_;
  Tween::KillAll(root_.Get());
  closing_ = Tween::Scale(root_, 0, 0.2f).SetEase(Ease::InBack).SetLink(this).OnComplete([root] {
    UGUIUtil::SetActive(root, false);
  });
}

// The items form a pool that grows and does not shrink. After three rewards, a call with two
// reuses the first two items and hides the third.
void PiggyBankChestBubble::Fill(const std::vector<RewardPair>& rewards) {
  if (!award_template_) return;
  while (items_.size() < rewards.size()) items_.push_back(&Instantiate(*award_template_, bubble_bg_.Get()));
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Ref<Node> item = items_[i];
    const bool shown = i < rewards.size();
    UGUIUtil::SetActive(item, shown);
    if (!shown || !item) continue;
    const Ref<Image> image = item->GetComponent<Image>();
    const std::string picture = UserPropDataManager::GetPropPicname(rewards[i].first);
    if (image && panel_ && !picture.empty())
      panel_->SetScopedSprite(TextureManager::CommonSpritePath, picture, image);
    UGUIUtil::SetText(UGUIUtil::FindChildText(item, "BubbleAwardText"), Format("x{0}", rewards[i].second));
  }
  // The background is laid out again once texts and visible items are settled, since its size
  // follows from them.
  UGUIUtil::RebuildLayout(bubble_bg_);
}

// Puts the bubble on the chest, then pushes it sideways until its background lies within the
// boundary less the padding. The arrow moves back by the same amount, so it keeps pointing at the
// chest.
void PiggyBankChestBubble::AlignTo(Node& chest) {
  root_->SetPosition(chest.Position());
  // Undoes the shift of the last opening before measuring; otherwise shifts would add up from one
  // opening to the next. The y values are kept.
  bubble_node_->SetAnchoredPosition({bubble_node_x_, bubble_node_->AnchoredPosition().y});
  arrow_->SetAnchoredPosition({arrow_x_, arrow_->AnchoredPosition().y});
  UGUIUtil::RebuildLayout(bubble_bg_);
  if (!boundary_) return LogError(kBubbleTag, "找不到 Content/Bg，无法做气泡边界压回");
  const Node* space = bubble_node_->Parent();
  if (!space) return;
  // Both rectangles are turned into the space of the bubble node's parent, because the shift is
  // added to an anchored position in that space.
  const auto edges = [space](const Node& node) {
    const Rect rect = node.WorldRect();
    return std::pair{space->InverseTransformPoint({rect.x, rect.y}).x,
                     space->InverseTransformPoint({rect.x + rect.width, rect.y}).x};
  };
  const auto [left, right] = edges(*boundary_);
  const auto [l, r] = edges(*bubble_bg_);
  // With a boundary from -300 to 300 and padding 25, a right edge at 320 gives -(320 - 275) = -45,
  // and a left edge at -310 gives -275 + 310 = 35. The right side is tested first, so it wins when
  // the bubble overflows on both.
  const float shift = r > right - BoundaryEdgePadding ? -(r - (right - BoundaryEdgePadding))
                                                      : std::max(0.f, left + BoundaryEdgePadding - l);
  bubble_node_->SetAnchoredPosition(bubble_node_->AnchoredPosition() + Vec2{shift, 0});
  arrow_->SetAnchoredPosition({arrow_x_ - shift, arrow_->AnchoredPosition().y});
}

// Unbinds the closing button and stops the root's tweens. The view calls this while unregistering
// its events.
void PiggyBankChestBubble::Dispose() {
  if (button_node_) UGUIUtil::UnbindButton(button_node_->GetComponent<Button>(), this);
  if (root_) Tween::KillAll(root_.Get());
}

// ---- The popup

PiggyBankUIView::~PiggyBankUIView() = default;

// Looks up the nodes once and keeps them for later draws. The background has to be found before
// the bubble is made, as the bubble takes it as its boundary.
void PiggyBankUIView::GetComponent() {
  const Ref<Node> pig = Find("pig");
  pig_open_ = UGUIUtil::FindChildObject(pig, "1");
  pig_closed_ = UGUIUtil::FindChildObject(pig, "2");
  if (!pig_open_ || !pig_closed_) {
    LogError(kTag, "缺少小猪睁眼/闭眼节点，无法设置默认状态");
  } else {
    // Starts with open eyes; SetProgressState chooses again from the real progress on the first
    // draw.
    pig_open_->SetActive(true);
    pig_closed_->SetActive(false);
  }
  bg_ = Find("Bg");
  if (!bg_) LogError(kTag, "缺少 Bg 节点，无法限制宝箱提示气泡边界");
  full_ = Find("Full");
  if (!full_) LogError(kTag, "缺少 Full 节点，无法展示满罐状态");
  slider_node_ = Find("Slider");
  slider_ = Find<Slider>("Slider");
  slider_background_ = UGUIUtil::FindDeepChild(slider_node_, "Background");
  tier_template_ = UGUIUtil::FindDeepChild(slider_node_, "NodeRewards");
  if (!slider_node_ || !slider_background_ || !tier_template_)
    LogError(kTag, "缺少 Slider/Background/NodeRewards 节点，无法生成存钱罐档位");
  rewards_pop_ = UGUIUtil::FindDeepChild(Find("RewardsPop"), "Pop");
  if (!rewards_pop_) LogError(kTag, "缺少 RewardsPop/Pop 容器节点，无法生成奖励预览");
  reward_template_ = UGUIUtil::FindDeepChild(rewards_pop_, RewardTemplateChildName);
  if (rewards_pop_ && !reward_template_)
    LogError(kTag, "缺少 RewardsPop/Pop/RewardTemplate 模板节点，无法生成奖励预览");
  // The bubble's full-size closing button stays under the popup's own close button.
  if (const Ref<Node> close = Find("BtnClose")) close->SetAsLastSibling();
  const Ref<Node> bubble = Find("ChestBubble");
  if (!bubble) {
    LogError(kTag, "缺少 ChestBubble 节点，无法弹出宝箱提示气泡");
  } else {
    chest_bubble_ = std::make_unique<PiggyBankChestBubble>(bubble, bg_, this);
  }
  button_green_ = Find("ButtonGreen");
  if (!button_green_) LogError(kTag, "缺少 ButtonGreen，无法打开存钱罐");
  button_grey_ = Find("ButtonGrey");
  if (!button_grey_) LogError(kTag, "缺少 ButtonGrey，无法展示未达档位按钮");
  price_txt_ = UGUIUtil::FindChildText(button_green_, "Text (Label)");
  tips_txt_ = Find<Label>("TipsTxt");
  if (!tips_txt_) LogError(kTag, "缺少 TipsTxt，无法展示存钱罐提示文案");
}

void PiggyBankUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  // The popup may be opened without data of its own type; the analytics source then falls back to
  // the home page.
  const PiggyBankUIData* args = Data<PiggyBankUIData>();
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNamePiggyDlg,
                                         analyze::DlgShow::SourceEnum(args ? args->Source : "homepage_scr"));
}

void PiggyBankUIView::RegisterUIEvent() {
  BindButton("BtnClose", [] {
    if (auto* logic = LogicManager::Find<PiggyBankUILogic>()) logic->CloseUI();
  });
  BindButton("ButtonGreen", [this] { OnBankButton(); });
  // The first draw happens here, so it relies on GetComponent having run.
  RefreshDisplay();
}

void PiggyBankUIView::UnRegisterUIEvent() {
  // An exception is logged and goes no further, so the rest of the popup's teardown can proceed.
  try {
    ClearTierNodes();
    ClearRewardItems();
    if (chest_bubble_) chest_bubble_->Dispose();
  } catch (const std::exception& error) {
    LogError(kTag, Format("UnRegisterUIEvent 异常：{0}", error.what()));
  }
}

// Can be called again at any time: the old clones go first, so marks and preview items do not pile
// up.
void PiggyBankUIView::RefreshDisplay() {
  ClearTierNodes();
  ClearRewardItems();
  PiggyBankDataManager& bank = Bank();
  const auto tier = bank.TryGetCurrentPiggyBankTier();
  const std::optional<int> shop_key = tier ? bank.TryResolvePiggyBankShopId(&*tier) : std::nullopt;
  // The two buttons exclude each other. Green needs both a current tier and a shop entry for it;
  // if either is missing, grey is shown.
  UGUIUtil::SetActive(button_green_, shop_key.has_value());
  UGUIUtil::SetActive(button_grey_, !shop_key.has_value());
  if (shop_key && ShopPurchases::InstanceOrNull()) {
    const std::string price = ShopPurchases::Instance().PriceText(*shop_key);
    // An empty price leaves the text already on the button.
    if (!price.empty()) UGUIUtil::SetText(price_txt_, price);
  }
  const PiggyBankData& data = bank.Data();
  const int can_buy = bank.GetPiggyBankCanBuyProgress();
  const int full = bank.GetPiggyBankFullProgress();
  UGUIUtil::SetTerm(tips_txt_, bank.GetAdviceTerm());
  // A full amount of 0 or less means there is no scale to draw on. The templates are then hidden
  // here, because the build methods that normally hide them are not called.
  if (full > 0) {
    BuildTierNodes(can_buy, full);
    BuildRewardPreview(data.progress >= full);
    SetProgressState(data.progress, full);
  } else {
    UGUIUtil::SetActive(tier_template_, false);
    UGUIUtil::SetActive(reward_template_, false);
    SetProgressState(0, 0);
  }
}

// Gives the value drawn, not the true share of the bank: after a draw an empty bank reads
// SliderMinNormalized.
float PiggyBankUIView::SliderValue() const { return slider_ ? slider_->Value() : 0; }

// Sets slider, coins and pig from one progress. At 30 of 100 the share is 0.3, the slider shows
// 0.3, and ceil(1.2) picks the second coin picture. At 0 the slider stays at its 0.12 minimum and
// the coins are hidden.
void PiggyBankUIView::SetProgressState(int progress, int full) {
  // A full amount below 1 yields 0 without dividing; progress beyond full is held at 1.
  const float fraction = full < 1 ? 0 : std::clamp(static_cast<float>(progress) / full, 0.f, 1.f);
  if (slider_) slider_->SetValueWithoutNotify(std::max(fraction, SliderMinNormalized));
  // Compares the whole numbers rather than the share, so 0 of 0 does not count as full.
  const bool is_full = full > 0 && progress >= full;
  // The coins behind the porthole, a quarter at a time.
  const int hoard = static_cast<int>(std::ceil(fraction * 4));
  const Ref<Node> coins = UGUIUtil::FindChildObject(pig_open_, "Hoard");
  UGUIUtil::SetActive(coins, hoard > 0);
  if (hoard > 0 && coins)
    SetScopedTargetSprite(Format("UITexture/PiggyBank/Sprites/pig_coins_{0}.png", std::min(hoard, 4)),
                          coins->GetComponent<Image>());
  UGUIUtil::SetActive(full_, is_full);
  UGUIUtil::SetActive(pig_open_, !is_full);
  UGUIUtil::SetActive(pig_closed_, is_full);
}

// Recognises the popup's own node, a node carrying this view, or one with a close button inside.
// Cloning and destroying both ask here first, so a wrongly found template cannot stack or delete
// the whole popup.
bool PiggyBankUIView::IsWholePopup(const Node& node) const {
  return &node == &GetNode() || node.GetComponent<PiggyBankUIView>() || node.Find("BtnClose");
}

// Returns null when the copy turns out to be a whole popup; callers skip that item.
Ref<Node> PiggyBankUIView::CloneTemplate(Node& source, Node& parent, const char* context) {
  Node& clone = Instantiate(source, &parent);
  if (IsWholePopup(clone)) {
    LogError(kTag, Format("{0} 克隆到了整页 PiggyBank，已销毁避免叠实例", context));
    clone.Destroy();
    return nullptr;
  }
  return &clone;
}

void PiggyBankUIView::ClearTierNodes() {
  for (PiggyBankTierNode& tier : tier_nodes_) {
    // The handler is removed before the node test, so a chest button is unbound even if its node
    // is already gone or is kept.
    if (tier.chestButton) UGUIUtil::UnbindButton(tier.chestButton, this);
    if (!tier.node) continue;
    if (IsWholePopup(*tier.node)) {
      LogError(kTag, "档位节点指向弹窗根节点，跳过 Destroy 以免误删整页");
      continue;
    }
    tier.node->Destroy();
  }
  tier_nodes_.clear();
}

void PiggyBankUIView::ClearRewardItems() {
  for (const Ref<Node>& item : rewards_pop_items_) {
    if (item && !IsWholePopup(*item)) item->Destroy();
  }
  rewards_pop_items_.clear();
}

// Places a mark along the slider background at a share of its width, keeping its y. With edges at
// -200 and 200, a share of 0.6 gives x = 40.
void PiggyBankUIView::PlaceMark(Node& mark, float fraction) {
  if (!slider_node_ || !slider_background_) return;
  const Rect rect = slider_background_->WorldRect();
  const float left = slider_node_->InverseTransformPoint({rect.x, rect.y}).x;
  const float right = slider_node_->InverseTransformPoint({rect.x + rect.width, rect.y}).x;
  const Vec2 local = mark.LocalPosition();
  mark.SetLocalPosition({left + fraction * (right - left), local.y});
}

// The full amount must be above 0, since the can-buy amount is divided by it; RefreshDisplay
// ensures that.
void PiggyBankUIView::BuildTierNodes(int can_buy, int full) {
  if (!tier_template_ || !slider_node_ || !slider_background_) return;
  tier_template_->SetActive(false);
  Node& parent = tier_template_->Parent() ? *tier_template_->Parent() : *slider_node_;
  // The can-buy mark, then the chest at the end.
  if (const Ref<Node> coins = CloneTemplate(*tier_template_, parent, "进度节点")) {
    coins->SetName("NodeRewards_Coins");
    coins->SetActive(true);
    PlaceMark(*coins, std::clamp(static_cast<float>(can_buy) / full, 0.f, 1.f));
    const Ref<Node> coins_child = coins->Find(CoinsChildName);
    UGUIUtil::SetActive(coins_child, true);
    UGUIUtil::SetActive(coins->Find(ChestChildName), false);
    UGUIUtil::SetText(UGUIUtil::FindChildText(coins_child, CoinsTextName), Format("x{0}", can_buy));
    UGUIUtil::SetText(UGUIUtil::FindChildText(coins_child, CoinsShadowTextName), Format("x{0}", can_buy));
    // The coin mark has no button, so the null here makes ClearTierNodes skip the unbinding.
    tier_nodes_.push_back({coins, nullptr, 1});
  }
  if (const Ref<Node> chest = CloneTemplate(*tier_template_, parent, "进度节点")) {
    chest->SetName("NodeRewards_Chest");
    chest->SetActive(true);
    PlaceMark(*chest, 1);
    const Ref<Node> chest_child = chest->Find(ChestChildName);
    UGUIUtil::SetActive(chest_child, true);
    UGUIUtil::SetActive(chest->Find(CoinsChildName), false);
    const Ref<Button> button = chest_child ? chest_child->GetComponent<Button>() : nullptr;
    if (!button) LogError(kTag, "存钱罐进度条末尾缺少 Chest 按钮");
    // The rewards are asked for at each opening, so a tap shows what the bank holds out at that
    // moment.
    const auto open = [this, chest_child](bool animate) {
      if (chest_bubble_)
        chest_bubble_->OpenChestBubble(chest_child, Bank().BuildPiggyBankFullRewardItems(), animate);
    };
    if (button) UGUIUtil::BindButton(button, this, [open] { open(true); });
    tier_nodes_.push_back({chest, button, 2});
    // A draw also opens the bubble, without animation, so the full bank's rewards are visible
    // before the chest is tapped.
    open(false);
  }
}

// A full bank previews its full rewards, otherwise those for the progress so far. The marks and
// the chest bubble do not depend on this choice.
void PiggyBankUIView::BuildRewardPreview(bool full) {
  if (!rewards_pop_ || !reward_template_) return;
  reward_template_->SetActive(false);
  const std::vector<RewardPair> rewards =
      full ? Bank().BuildPiggyBankFullRewardItems() : Bank().BuildPiggyBankProgressRewardItems();
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    const Ref<Node> item = CloneTemplate(*reward_template_, *rewards_pop_, "RewardsPop");
    if (!item) continue;
    item->SetName(Format("RewardTemplate_{0}", i));
    item->SetActive(true);
    rewards_pop_items_.push_back(item);
    const std::string picture = UserPropDataManager::GetPropPicname(rewards[i].first);
    const Ref<Image> icon = UGUIUtil::FindChildImage(item, RewardTemplateIconChildName);
    if (!picture.empty() && icon)
      SetScopedSprite(TextureManager::CommonSpritePath, picture, icon, /*hide=*/true);
    UGUIUtil::SetText(UGUIUtil::FindChildText(item, RewardTemplateNumChildName),
                      Format("x{0}", rewards[i].second));
  }
}

// Breaking the bank is a purchase; what it pays is delivered by the store's side, once.
void PiggyBankUIView::OnBankButton() {
  PiggyBankDataManager& bank = Bank();
  const auto tier = bank.TryGetCurrentPiggyBankTier();
  const std::optional<int> key = tier ? bank.TryResolvePiggyBankShopId(&*tier) : std::nullopt;
  // The tier is resolved again at the tap, since it may have changed since the last draw. A
  // purchase already running makes the tap do nothing.
  if (!key || !ShopPurchases::InstanceOrNull() || ShopPurchases::Instance().IsPurchasing()) return;
  ShowTouchMask();
  BuyFromStore(*key, [self = Ref<PiggyBankUIView>(this)](PurchaseOutcome outcome) {
    if (!self) return;
    // The mask is lifted for every outcome, so after an unpaid one the popup stays open and can be
    // used again.
    self->HideTouchMask();
    if (outcome != PurchaseOutcome::Paid) return;
    if (auto* logic = LogicManager::Find<PiggyBankUILogic>()) {
      logic->CloseUI();
    } else {
      // With no logic to close the popup through, it closes itself.
      self->CloseSelf();
    }
  });
}

void PiggyBankUIView::DoHideAnimation(const std::string& closeAni) {
  PopupBase::DoHideAnimation(closeAni);
  // Should the hide tween be lost with its target, the popup still ends.
  timers.Delay(HideAnimationTime() + 0.15f, [this] {
    // After a normal close the flag is set and the timer does nothing.
    if (close_finished_ || IsDelete()) return;
    LogError(kTag, "关窗后实例仍在，超时走 OnCloseFinish 清理");
    OnCloseFinish();
  });
}

void PiggyBankUIView::OnCloseFinish() {
  // The hide animation and the fallback timer can both arrive here; the first sets the flag and
  // the second leaves at once.
  if (std::exchange(close_finished_, true)) return;
  TaskSetAsFinish();
  // The logic hears of the close before the base class tears the popup down.
  if (auto* logic = LogicManager::Find<PiggyBankUILogic>()) logic->OnMainUiClosed();
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
