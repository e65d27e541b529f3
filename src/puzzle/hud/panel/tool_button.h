// One button of the booster bar. It shows the look that it is given and passes presses on.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class Button;
class Label;

enum class PurlwickToolButtonVisualState {
  Locked,
  HasCount,
  CoinPurchasable,
  RewardAdAvailable,
  RewardAdUnavailable
};

class PurlwickToolButton : public Component {
 public:
  // Throws when the template lacks a part.
  void Initialize(PurlwickToolKind kind, std::function<void(PurlwickToolKind)> on_click);
  // The number is the unlock level, the count or the price.
  void Refresh(PurlwickToolButtonVisualState state, int number_or_level);
  void SetSortingOrder(int order);
  // Of the tags that name the unlock level and the price.
  void SetTagWidth(float width);

  PurlwickToolKind ToolKind() const { return kind_; }
  Node& Icon() const { return *icon_; }
  // Where the daily bonus flies from.
  std::optional<Vec2> TryGetExtraFlyWorldPosition() const;

 private:
  PurlwickToolKind kind_ = PurlwickToolKind::None;
  Ref<Button> button_;
  Ref<Node> icon_;
  Ref<Node> locked_;
  Ref<Label> locked_text_;
  Ref<Node> count_badge_;
  Ref<Label> count_text_;
  Ref<Node> price_tag_;
  Ref<Label> price_text_;
  Ref<Node> ad_badge_;
  // These two are optional.
  Ref<Node> infinity_;
  Ref<Node> extra_;
};

}  // namespace purlwick
