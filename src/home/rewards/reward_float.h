// The small feedback of a claim: an item's icon pops up over a place, rises and fades, above every panel.
// Features reach it through RewardsUILogic::FlyReward.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/math.h"
#include "base/ref.h"

namespace purlwick {

class AssetScope;
class Image;
class Label;
class Node;

struct RewardFloatAnimationConfig {
  // In the world. With neither this nor a source node, the float starts mid-screen.
  std::optional<Vec2> StartPos;
  // Gives the icon its place and size.
  Ref<Node> SourceRectTransform;
  // What the icon and its count copy their look from.
  Ref<Image> SourceImage;
  Ref<Label> CountTextStyleSource;
  // What KillRewardFloat finds the float by. Its death alone does not end the float.
  Owner KillTarget;
  std::shared_ptr<purlwick::AssetScope> AssetScope;
  std::string CountTextPrefix = "x";
  float FloatDistance = 260;
  float Duration = 1;
  float Delay = 0;
  float StartScale = 0.9f;
  float EndScale = 1.08f;
  bool UseFade = true;
  bool ShowExtraBadge = false;
};

class RewardFloats {
 public:
  static constexpr float DefaultIconSize = 300;
  static constexpr int RewardFloatSortingOrder = 7500;

  // `on_complete` runs when the float has ended or cannot be shown, and never for one that was killed. It
  // outlives the caller: wrap it in Bound if it captures an object.
  static void FlyReward(int id, int num, RewardFloatAnimationConfig config = {},
                        std::function<void()> on_complete = nullptr);
  static void KillRewardFloat(Owner kill_target);

  // Writes a count on an item node, in its "Extra" badge or its plain label. Below 1 there is no text.
  static void ApplyRewardItemCountDisplay(Ref<Node> item, int count, bool show_extra_badge,
                                          std::string_view prefix = "x");
  // The image is enabled once the item's picture is on it.
  static void LoadRewardIcon(int id, Ref<Image> image, std::shared_ptr<AssetScope> scope);
  static void PlayItemSound(int id);
  // The layer over all panels, where floats and flights go; null without a UI.
  static Node* OverlayRoot();
};

}  // namespace purlwick
