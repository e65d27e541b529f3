/*
 * Looks up the button's parts by path once, then switches them on and off to suit each state.
 * Initialize must run before Refresh, Icon and SetTagWidth, which use the parts it stores. Refresh
 * sets every part that depends on the state, so the look before it leaves no trace.
 */
#include "puzzle/hud/panel/tool_button.h"

#include "framework/utility/ugui_util.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/panel/hud_nodes.h"

namespace purlwick {

void PurlwickToolButton::Initialize(PurlwickToolKind kind, std::function<void(PurlwickToolKind)> on_click) {
  const Node& root = GetNode();
  kind_ = kind;
  button_ = HudPart<Button>(root, ".");
  // The icon sits in one of two places, depending on the template's layout.
  icon_ = HudPart(root, root.Find("Icon") ? "Icon" : "All/center/Icon_yes");
  locked_ = HudPart(root, "ButtonGrey");
  locked_text_ = HudPart<Label>(root, "ButtonGrey/ButtonNumb/Text");
  HudPart(root, "ButtonADGrey").SetActive(false);
  count_badge_ = HudPart(root, "CornerBadge");
  count_text_ = HudPart<Label>(root, "CornerBadge/Corner");
  price_tag_ = HudPart(root, "BuyIcon");
  price_text_ = HudPart<Label>(root, "BuyIcon/Text");
  ad_badge_ = HudPart(root, "BottomADBadge");
  // Looked up without HudPart, since these may be missing; their users must allow for null.
  infinity_ = root.Find("CornerBadge/InifinityFlag");
  extra_ = root.Find("Extra");
  UGUIUtil::BindButton(button_, this, [kind, on_click] { on_click(kind); });
}

void PurlwickToolButton::Refresh(PurlwickToolButtonVisualState state, int number_or_level) {
  using enum PurlwickToolButtonVisualState;
  const bool unlimited = state == HasCount && number_or_level == PurlwickToolConfig::InfiniteCount;
  const bool for_ad = state == RewardAdAvailable || state == RewardAdUnavailable;
  // The bonus takes the ad badge's place, but only where the template has a node to show it;
  // elsewhere the ad badge stays.
  const bool with_bonus = for_ad && extra_ && DailyFirstAdBonusManager::Instance().CanGrantBonusNow();

  button_->interactable = state != Locked;
  icon_->SetActive(state != Locked);
  locked_->SetActive(state == Locked);
  count_badge_->SetActive(state == HasCount);
  price_tag_->SetActive(state == CoinPurchasable);
  ad_badge_->SetActive(for_ad && !with_bonus);
  UGUIUtil::SetActive(extra_, with_bonus);
  UGUIUtil::SetActive(infinity_, unlimited);

  // A count of 3 shows "3", a count of 0 an empty badge, and the infinite count its flag without a
  // number. A price below 1 reads "BUY". The texts are written in every state, which does no harm
  // as the parts that hold them are hidden when not wanted.
  const bool has_number = number_or_level >= 1 && !unlimited;
  if (state == Locked && has_number) {
    locked_text_->SetTerm("tools_unlock_level", number_or_level);
  } else {
    locked_text_->SetText("LOCK");
  }
  count_text_->SetText(has_number ? ToText(number_or_level) : "");
  price_text_->SetText(has_number ? ToText(number_or_level) : "BUY");
}

void PurlwickToolButton::SetSortingOrder(int order) { SortHudCanvas(GetNode(), order); }

void PurlwickToolButton::SetTagWidth(float width) {
  for (Node* tag : {locked_->Find("ButtonNumb/Image"), price_tag_->Find("Image")}) {
    // Just the width changes, and a tag without an image is passed over.
    if (tag) tag->SetSize({width, tag->Size().y});
  }
}

std::optional<Vec2> PurlwickToolButton::TryGetExtraFlyWorldPosition() const {
  return extra_ ? std::optional(extra_->WorldRect().Center()) : std::nullopt;
}

}  // namespace purlwick
