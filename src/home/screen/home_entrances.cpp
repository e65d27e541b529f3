/*
 * Binds the entrance rows to the nodes of one home panel and keeps the left column in shape as
 * entrances come and go. Cache runs first: it fills the list that the refreshes walk and records
 * the authored layout before anything alters it. Each full Refresh updates the entrances, then
 * lays the column out again from that record, then refreshes the child nodes. Delete ends the
 * visit by notifying the entrance objects and dropping what was bound.
 */
#include "home/screen/home_entrances.h"

#include <algorithm>
#include <limits>

#include "base/debug_utility.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "framework/utility/ugui_util.h"
#include "home/popups/user_profile.h"

namespace purlwick {

// Defined here, where UserProfileEntrance is a complete type, because the header only declares it
// and the unique_ptr member needs the full type to destroy it.
HomeEntrances::HomeEntrances() = default;
HomeEntrances::~HomeEntrances() = default;

HomeEntrances::LayoutSnapshot HomeEntrances::LayoutSnapshot::Take(const Node& node) {
  return {node.AnchorMin(),        node.AnchorMax(), node.Pivot(),
          node.AnchoredPosition(), node.SizeDelta(), node.LocalScale()};
}

// Without the position, the node stays where a layout group has put it.
void HomeEntrances::LayoutSnapshot::Restore(Node& node, bool with_position) const {
  node.SetAnchors(anchor_min, anchor_max);
  node.SetPivot(pivot);
  node.SetSizeDelta(size_delta);
  node.SetLocalScale(scale);
  if (with_position) node.SetAnchoredPosition(anchored_position);
}

void HomeEntranceIcon::Show(bool visible) const { UGUIUtil::SetActive(node, visible); }

// An entrance object draws itself; otherwise the row's own function, if it has one, gets the icon.
void HomeEntrances::Bound::Refresh() const {
  if (object) return object->OnHomeRefresh();
  if (row.refresh) row.refresh(icon);
}

// Appends to the list, so a second call without Delete between would bind each row twice. A row
// whose factory returns nothing, or whose node is missing, is left out and the others go on.
void HomeEntrances::Cache(Node& home) {
  for (const HomeEntrance& row : HomeRows::Current().entrances) {
    if (row.make) {
      std::unique_ptr<IHomeEntrance> object = row.make();
      if (!object) continue;
      object->OnHomeInit(home);
      entrances_.push_back({.row = row, .object = std::move(object)});
      continue;
    }
    const Ref<Node> node = UGUIUtil::FindPathOrDeepChild(home, {row.node});
    if (!node) {
      DebugUtility::LogError("HomeUIView", Format("首页缺少入口节点：{0}", row.node));
      continue;
    }
    HomeEntranceIcon icon{.node = node,
                          .button = node->GetComponent<Button>(),
                          .time = UGUIUtil::FindChildText(node, "Text_Time"),
                          .red_dot = UGUIUtil::FindChildTransform(node, "Icon_RedDots")};
    // A row without a click function, or a node without a Button, still becomes an entrance that
    // refreshes.
    if (icon.button && row.clicked) UGUIUtil::BindButton(icon.button, home, row.clicked);
    entrances_.push_back({.row = row, .icon = icon});
  }
  lucky_spin_ = UGUIUtil::FindPathOrDeepChild(home, {"LuckySpin"});
  left_column_ = UGUIUtil::FindDeepChild(home, "LeftRoot");
  right_column_ = UGUIUtil::FindDeepChild(home, "RightRoot");
  streak_button_ =
      UGUIUtil::FindPathOrDeepChild(home, {"Content/LayoutAboveLevel/Btn_DailyStreak/Btn_DailyStreakNormal"});
  level_button_ = UGUIUtil::FindPathOrDeepChild(home, {"Content/Btn_Level"});

  const VerticalLayoutGroup* layout =
      left_column_ ? left_column_->GetComponent<VerticalLayoutGroup>() : nullptr;
  // Remembered because each layout pass sets the group back to this state; a column authored with
  // its group off stays off.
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

// The layout comes after the entrances, since their refresh can show or hide nodes and so change
// the column's height.
void HomeEntrances::Refresh(bool is_update) {
  for (const Bound& entrance : entrances_) entrance.Refresh();
  RefreshActivityButtonLayout();
  child_nodes_.RefreshHomeChildNodes(is_update);
}

void HomeEntrances::RefreshEntrance(std::string_view node) {
  for (const Bound& entrance : entrances_) {
    // Only icon rows are matched by name; entrance objects are passed over.
    if (!entrance.object && entrance.row.node == node) entrance.Refresh();
  }
}

void HomeEntrances::PlayHomeAnimation(std::string_view state) {
  for (const Bound& entrance : entrances_) {
    if (entrance.object) entrance.object->OnHomeAnimation(state);
  }
}

// Starts each time from the authored shape, including its scale. Without that, the shrink from
// FitLeftColumn would multiply at every refresh: 0.8, then 0.64.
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
  // Must follow the rebuild, as it measures where the children have ended up.
  FitLeftColumn();
}

namespace {

// The top edge of a rectangle in world space, leaving out its own scale, which the enter clip animates.
float WorldTopAtRest(const Node& node) {
  // The distance from pivot to top edge: a height of 100 with pivot 0.5 at local y 20 gives 70.
  const Vec2 top = node.LocalPosition() + Vec2{0, node.Size().y * (1 - node.Pivot().y)};
  return node.Parent() ? node.Parent()->TransformPoint(top).y : top.y;
}

}  // namespace

// Five entrances and the streak's button do not fit one above the other on a short screen: the column then
// shrinks from its top until its last entrance clears what lies below it.
void HomeEntrances::FitLeftColumn() {
  Node& column = *left_column_;
  float bottom = std::numeric_limits<float>::max();
  for (const Node& child : column.Children()) {
    // Hidden children take no part; if none is active, bottom keeps its starting value and the fit
    // is skipped below.
    if (child.ActiveInHierarchy()) bottom = std::min(bottom, child.WorldRect().y);
  }
  const Node* below = streak_button_ && streak_button_->ActiveInHierarchy() ? streak_button_.Get()
                      : level_button_ && level_button_->ActiveInHierarchy() ? level_button_.Get()
                                                                            : nullptr;
  if (!below || bottom == std::numeric_limits<float>::max()) return;
  // Turns the clearance from the column's units into world units, in which the rectangles are
  // measured.
  const float unit = column.LossyScale().y;
  const float top = column.WorldRect().y + column.WorldRect().height;
  const float limit = WorldTopAtRest(*below) + LeftColumnClearance * unit;
  if (top - bottom <= 0 || bottom >= limit) return;
  // With top 1000, bottom 300 and limit 440, the factor is 560 / 700 = 0.8, and 700 shrunk to 560
  // below the top ends at 440. A limit above the top gives 0 rather than a negative scale.
  const float fit = std::max(0.f, top - limit) / (top - bottom);
  const Vec2 scale = column.LocalScale();
  column.SetLocalScale({scale.x * fit, scale.y * fit});
}

// Objects hear OnHomeDelete while they still exist, before the list frees them. The destructor
// does not make these calls, so the owner must call this first.
void HomeEntrances::Delete() {
  child_nodes_.DestroyHomeChildNodes();
  for (const Bound& entrance : entrances_) {
    if (entrance.object) entrance.object->OnHomeDelete();
  }
  entrances_.clear();
  profile_.reset();
  left_snapshot_.reset();
  lucky_spin_snapshot_.reset();
}

}  // namespace purlwick
