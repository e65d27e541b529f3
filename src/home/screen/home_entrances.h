// The entrances on the home screen: one button per meta feature, shown while its feature runs, and the home
// child nodes that the registry makes. The home panel owns this; it lives for one visit.
//
// A feature's entrance shows only once the feature exists: the lucky spin and the daily gift with their timed
// activities, the missions with their data. Their nodes are authored hidden in "HomeRoot", each in its place,
// so that the left column closes up around what is missing.
#pragma once

#include <memory>

#include "base/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "home/screen/home_child_nodes.h"

namespace purlwick {

class AssetScope;
class UserProfileEntrance;

class HomeEntrances {
 public:
  static constexpr float LuckySpinVerticalOffset = 0;
  static constexpr int LuckySpinEventId = 100007;
  static constexpr int DailyGiftEventId = 100008;

  HomeEntrances();
  ~HomeEntrances();

  // The nodes, and the column's authored layout.
  void Cache(Node& home);
  // Once a visit. The registry's nodes that are unlocked now stay for the visit.
  void CreateChildNodes(Node& home, const std::vector<HomeChildNodeRegistry::Factory>& factories);
  // The avatar button; it keeps itself current.
  void CreateProfileEntrance(Node& home, std::shared_ptr<AssetScope> scope);
  // `is_update` for the once-a-second refresh, which refreshes only the child nodes that ask for it.
  void Refresh(bool is_update);
  void RefreshLuckySpinState();
  void RefreshDailyGiftState();
  void RefreshDailyMissionButton();
  void Delete();

  Ref<Button> LuckySpinButton() const { return lucky_spin_.button; }
  Ref<Button> DailyGiftButton() const { return daily_gift_.button; }
  Ref<Button> MissionsButton() const { return missions_.button; }

 private:
  // A rectangle's placement, as authored.
  struct LayoutSnapshot {
    static LayoutSnapshot Take(const Node& node);
    void Restore(Node& node, bool with_position) const;

    Vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta, scale;
  };
  // An icon with its caption or countdown and its red dot.
  struct IconEntrance {
    void Bind(Ref<Node> found);
    void Show(bool visible) const;

    Ref<Node> node;
    Ref<Button> button;
    Ref<Label> time;
    Ref<Node> red_dot;
  };

  void RefreshActivityButtonLayout();

  IconEntrance lucky_spin_;
  IconEntrance daily_gift_;
  IconEntrance missions_;
  Ref<Node> left_column_;
  Ref<Node> right_column_;
  std::optional<LayoutSnapshot> left_snapshot_;
  std::optional<LayoutSnapshot> lucky_spin_snapshot_;
  bool left_layout_enabled_ = false;
  HomeChildNodes child_nodes_;
  std::unique_ptr<UserProfileEntrance> profile_;
};

}  // namespace purlwick
