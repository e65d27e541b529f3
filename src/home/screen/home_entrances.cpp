#include "home/screen/home_entrances.h"

#include "base/debug_utility.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "framework/utility/ugui_util.h"
#include "home/popups/user_profile.h"

namespace purlwick {

HomeEntrances::HomeEntrances() = default;
HomeEntrances::~HomeEntrances() = default;

HomeEntrances::LayoutSnapshot HomeEntrances::LayoutSnapshot::Take(const Node& node) {
  return {node.AnchorMin(),        node.AnchorMax(), node.Pivot(),
          node.AnchoredPosition(), node.SizeDelta(), node.LocalScale()};
}

void HomeEntrances::LayoutSnapshot::Restore(Node& node, bool with_position) const {
  node.SetAnchors(anchor_min, anchor_max);
  node.SetPivot(pivot);
  node.SetSizeDelta(size_delta);
  node.SetLocalScale(scale);
  if (with_position) node.SetAnchoredPosition(anchored_position);
}

void HomeEntrances::IconEntrance::Bind(Ref<Node> found) {
  node = found;
  if (!node) return;
  button = node->GetComponent<Button>();
  time = UGUIUtil::FindChildText(node, "Text_Time");
  red_dot = UGUIUtil::FindChildTransform(node, "Icon_RedDots");
}

void HomeEntrances::IconEntrance::Show(bool visible) const { UGUIUtil::SetActive(node, visible); }

void HomeEntrances::Cache(Node& home) {
  lucky_spin_.Bind(UGUIUtil::FindPathOrDeepChild(home, {"LuckySpin"}));
  daily_gift_.Bind(UGUIUtil::FindPathOrDeepChild(home, {"GiftBox"}));
  missions_.Bind(UGUIUtil::FindPathOrDeepChild(home, {"MissionsIcon"}));
  left_column_ = UGUIUtil::FindDeepChild(home, "LeftRoot");
  right_column_ = UGUIUtil::FindDeepChild(home, "RightRoot");

  const VerticalLayoutGroup* layout =
      left_column_ ? left_column_->GetComponent<VerticalLayoutGroup>() : nullptr;
  left_layout_enabled_ = layout && layout->Enabled();
  if (left_column_) left_snapshot_ = LayoutSnapshot::Take(*left_column_);
  if (lucky_spin_.node) lucky_spin_snapshot_ = LayoutSnapshot::Take(*lucky_spin_.node);
}

void HomeEntrances::CreateChildNodes(Node& home,
                                     const std::vector<HomeChildNodeRegistry::Factory>& factories) {
  child_nodes_.InitHomeChildNodes(home, factories);
}

void HomeEntrances::CreateProfileEntrance(Node& home, std::shared_ptr<AssetScope> scope) {
  const Ref<Node> node = UGUIUtil::FindDeepChild(home, "Btn_Head");
  if (!node) return DebugUtility::LogError("SimpleHomeUIView", "首页缺少 Btn_Head 入口节点");
  profile_ = std::make_unique<UserProfileEntrance>(*node, std::move(scope));
}

void HomeEntrances::Refresh(bool is_update) {
  RefreshLuckySpinState();
  RefreshDailyGiftState();
  RefreshDailyMissionButton();
  // The login reward, collect bar, win streak, bundle offer, cup and journey entrances refresh here, in that
  // order, once their features exist.
  RefreshActivityButtonLayout();
  child_nodes_.RefreshHomeChildNodes(is_update);
}

// Shown only while its timed activity runs; there is none until the timed activities exist.
void HomeEntrances::RefreshLuckySpinState() { lucky_spin_.Show(false); }

void HomeEntrances::RefreshDailyGiftState() { daily_gift_.Show(false); }

// Shown only while the daily missions are open; there are none until the missions exist.
void HomeEntrances::RefreshDailyMissionButton() { missions_.Show(false); }

void HomeEntrances::RefreshActivityButtonLayout() {
  if (!left_column_) return;
  if (left_snapshot_) {
    left_snapshot_->Restore(*left_column_, true);
    left_column_->SetAnchoredPosition(left_snapshot_->anchored_position + Vec2{0, LuckySpinVerticalOffset});
  }
  auto* layout = left_column_->GetComponent<VerticalLayoutGroup>();
  if (layout) layout->SetEnabled(left_layout_enabled_);
  // The column places the button; only its shape goes back.
  if (lucky_spin_snapshot_ && lucky_spin_.node) lucky_spin_snapshot_->Restore(*lucky_spin_.node, false);
  // Entrances that came or went close their gaps in this frame.
  if (layout && layout->Enabled()) UiLayout::Rebuild(*left_column_);
}

void HomeEntrances::Delete() {
  child_nodes_.DestroyHomeChildNodes();
  profile_.reset();
  left_snapshot_.reset();
  lucky_spin_snapshot_.reset();
}

}  // namespace purlwick
