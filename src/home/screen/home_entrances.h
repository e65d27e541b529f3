// The entrances on the home screen: one button per meta feature, shown while its feature runs, from the rows
// of `HomeRows::entrances` (icons that home draws, and the features' own entrance objects), and the home
// child nodes of `HomeRows::child_nodes`. The home panel owns this; it
// lives for one visit.
#pragma once

#include <memory>

#include "base/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "home/screen/home_child_nodes.h"
#include "home/screen/home_rows.h"

namespace purlwick {

class AssetScope;
class UserProfileEntrance;

class HomeEntrances {
 public:
  static constexpr float LuckySpinVerticalOffset = 0;
  // The least room, in the column's units, kept between the left column and what lies below it.
  static constexpr float LeftColumnClearance = 24;

  HomeEntrances();
  ~HomeEntrances();

  // The entrances' nodes and their buttons, the entrance objects, and the column's authored layout.
  void Cache(Node& home);
  // Once a visit. The child nodes that are unlocked now stay for the visit.
  void CreateChildNodes(Node& home);
  // The avatar button; it keeps itself current.
  void CreateProfileEntrance(Node& home, std::shared_ptr<AssetScope> scope);
  // `is_update` for the once-a-second refresh, which refreshes only the child nodes that ask for it.
  void Refresh(bool is_update);
  // One entrance, by its node's name, as when its feature's state changes.
  void RefreshEntrance(std::string_view node);
  // Home has begun one of its animation states.
  void PlayHomeAnimation(std::string_view state);
  void Delete();

 private:
  // A rectangle's placement, as authored.
  struct LayoutSnapshot {
    static LayoutSnapshot Take(const Node& node);
    void Restore(Node& node, bool with_position) const;

    Vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta, scale;
  };
  // An icon that home draws, or an entrance object.
  struct Bound {
    HomeEntrance row;
    HomeEntranceIcon icon;
    std::unique_ptr<IHomeEntrance> object;

    void Refresh() const;
  };

  void RefreshActivityButtonLayout();
  void FitLeftColumn();

  std::vector<Bound> entrances_;
  // The top of the left column, whose shape the column's layout must not keep.
  Ref<Node> lucky_spin_;
  Ref<Node> left_column_;
  Ref<Node> right_column_;
  // What the left column must stay clear of: the streak's button, and the level button when that is hidden.
  Ref<Node> streak_button_;
  Ref<Node> level_button_;
  std::optional<LayoutSnapshot> left_snapshot_;
  std::optional<LayoutSnapshot> lucky_spin_snapshot_;
  bool left_layout_enabled_ = false;
  HomeChildNodes child_nodes_;
  std::unique_ptr<UserProfileEntrance> profile_;
};

}  // namespace purlwick
