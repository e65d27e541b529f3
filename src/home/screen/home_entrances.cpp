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

void HomeEntranceIcon::Show(bool visible) const { UGUIUtil::SetActive(node, visible); }

void HomeEntrances::Cache(Node& home) {
  for (const HomeEntrance& row : HomeRows::Current().entrances) {
    const Ref<Node> node = UGUIUtil::FindPathOrDeepChild(home, {row.node});
    if (!node) {
      DebugUtility::LogError("HomeUIView", Format("首页缺少入口节点：{0}", row.node));
      continue;
    }
    HomeEntranceIcon icon{.node = node,
                          .button = node->GetComponent<Button>(),
                          .time = UGUIUtil::FindChildText(node, "Text_Time"),
                          .red_dot = UGUIUtil::FindChildTransform(node, "Icon_RedDots")};
    if (icon.button && row.clicked) UGUIUtil::BindButton(icon.button, home, row.clicked);
    entrances_.push_back({row, icon});
  }
  lucky_spin_ = UGUIUtil::FindPathOrDeepChild(home, {"LuckySpin"});
  left_column_ = UGUIUtil::FindDeepChild(home, "LeftRoot");
  right_column_ = UGUIUtil::FindDeepChild(home, "RightRoot");

  const VerticalLayoutGroup* layout =
      left_column_ ? left_column_->GetComponent<VerticalLayoutGroup>() : nullptr;
  left_layout_enabled_ = layout && layout->Enabled();
  if (left_column_) left_snapshot_ = LayoutSnapshot::Take(*left_column_);
  if (lucky_spin_) lucky_spin_snapshot_ = LayoutSnapshot::Take(*lucky_spin_);
}

void HomeEntrances::CreateChildNodes(Node& home) {
  child_nodes_.InitHomeChildNodes(home, HomeRows::Current().child_nodes);
}

void HomeEntrances::CreateProfileEntrance(Node& home, std::shared_ptr<AssetScope> scope) {
  const Ref<Node> node = UGUIUtil::FindDeepChild(home, "Btn_Head");
  if (!node) return DebugUtility::LogError("SimpleHomeUIView", "首页缺少 Btn_Head 入口节点");
  profile_ = std::make_unique<UserProfileEntrance>(*node, std::move(scope));
}

void HomeEntrances::Refresh(bool is_update) {
  for (const Bound& entrance : entrances_) {
    if (entrance.row.refresh) entrance.row.refresh(entrance.icon);
  }
  RefreshActivityButtonLayout();
  child_nodes_.RefreshHomeChildNodes(is_update);
}

void HomeEntrances::RefreshEntrance(std::string_view node) {
  for (const Bound& entrance : entrances_) {
    if (entrance.row.node == node && entrance.row.refresh) entrance.row.refresh(entrance.icon);
  }
}

void HomeEntrances::RefreshActivityButtonLayout() {
  if (!left_column_) return;
  if (left_snapshot_) {
    left_snapshot_->Restore(*left_column_, true);
    left_column_->SetAnchoredPosition(left_snapshot_->anchored_position + Vec2{0, LuckySpinVerticalOffset});
  }
  auto* layout = left_column_->GetComponent<VerticalLayoutGroup>();
  if (layout) layout->SetEnabled(left_layout_enabled_);
  // The column places the button; only its shape goes back.
  if (lucky_spin_snapshot_ && lucky_spin_) lucky_spin_snapshot_->Restore(*lucky_spin_, false);
  // Entrances that came or went close their gaps in this frame.
  if (layout && layout->Enabled()) UiLayout::Rebuild(*left_column_);
}

void HomeEntrances::Delete() {
  child_nodes_.DestroyHomeChildNodes();
  entrances_.clear();
  profile_.reset();
  left_snapshot_.reset();
  lucky_spin_snapshot_.reset();
}

}  // namespace purlwick
