/*
 * Runs the booster bubble on one clock, which counts idle seconds while the bubble is hidden and
 * display seconds while it is out; shown_ says which. The HUD binds the node, switches gameplay on
 * and calls UpdateTimer every frame, while bus messages from the ad logic and the debug tools
 * change the same state. Hide plays the exit and draws the next booster; Conceal does neither. A
 * click only hands over to BubbleItemUILogic, and the success message later hides the bubble.
 */
#include "puzzle/hud/bubble/bubble_item.h"

#include "base/debug_utility.h"
#include "framework/core/message_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/touch_mask.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/config_helper.h"
#include "player/message_ids.h"
#include "puzzle/hud/bubble/bubble_data_manager.h"
#include "puzzle/hud/bubble/bubble_logic.h"

namespace purlwick {
namespace {

BubbleItemDataManager& Bubble() { return BubbleItemDataManager::Instance(); }

}  // namespace

void BubbleItem::BindUI(Ref<Node> node) {
  if (!node) return;
  root_ = node;
  appear_seconds_ = static_cast<float>(ConfigHelper::GetConstTabValueByKey("game_rv_bubble_appear_time"));
  stay_seconds_ = static_cast<float>(ConfigHelper::GetConstTabValueByKey("game_rv_bubble_time"));
  UGUIUtil::BindButton(root_->GetComponent<Button>(), this, &BubbleItem::OnClick);
  Listen();
  Conceal();
  RefreshDailyFirstAdBonusExtra();
}

void BubbleItem::Listen() {
  using Ids = MessageIdConfig;
  MessageManager& bus = MessageManager::Instance();
  bus.RegisterMessage(Ids::BUBBLE_AD_SUCCESS, this, &BubbleItem::Hide);
  bus.RegisterMessage(Ids::BUBBLE_AD_RESTART, this, &BubbleItem::ResetView);
  bus.RegisterMessage(Ids::ON_CAT_CONSUMED, this, [this] {
    if (!shown_) clock_ = 0;
  });
  // Leaves one second of the idle wait. CanShowBubbleItem still has to agree before the bubble
  // comes out.
  bus.RegisterMessage(Ids::DEBUG_SHOW_BUBBLE, this, [this] {
    if (!shown_) clock_ = appear_seconds_ - 1;
  });
  bus.RegisterMessage(Ids::DEBUG_HIDE_BUBBLE, this, [this] {
    if (shown_) clock_ = stay_seconds_ - 1;
  });
}

void BubbleItem::OnDelete() {
  if (MessageManager::HasInstance()) MessageManager::Instance().UnregisterMessages(this);
}

void BubbleItem::UpdateTimer(float delta_time) {
  if (!root_ || !gameplay_active_ || !ViewTouchMask::CanInputEvent() || !GlobalTouchMask::CanInputEvent())
    return;
  // The clock stands still while the feature is closed. Hide returns early once the bubble is
  // gone, so calling it every frame replays nothing.
  if (!Bubble().IsFuncOpen()) return Hide();

  clock_ += delta_time;
  if (!shown_) {
    // When the limits refuse, the clock runs on, so the bubble appears on the first frame that
    // they allow it.
    if (clock_ >= appear_seconds_ && Bubble().CanShowBubbleItem()) Show();
    return;
  }
  // The ring drains from full to empty: with 10 seconds of stay and a clock at 4, the fill is 0.6.
  // A stay of zero skips the division.
  UGUIUtil::SetFillAmount(root_->Find<Image>("Bg/imgProgress"),
                          stay_seconds_ > 0 ? 1 - clock_ / stay_seconds_ : 0);
  RefreshDailyFirstAdBonusExtra();
  if (clock_ >= stay_seconds_) {
    // Hide leaves the clock as it is. Without this the next idle wait would start at
    // stay_seconds_.
    clock_ = 0;
    Hide();
  }
}

void BubbleItem::SetGameplayActive(bool active) {
  gameplay_active_ = active;
  Bubble().SetGameplayRoundActive(active);
  if (active) {
    Conceal();
  } else {
    ResetView();
  }
}

void BubbleItem::Show() {
  shown_ = true;
  clock_ = 0;
  SetVisible(true);
  AnimationUtil::PlayAnimator(root_->GetComponent<Animator>(), "flyout_come");
  const char* icon = Bubble().OfferedKind() == PurlwickToolKind::Shrinker ? "Ball_tips5" : "Ball_tips4";
  TextureManager::Instance().SetTargetSprite(std::string(TextureManager::ObstacleSpritePath) + icon,
                                             root_->Find<Image>("Bg/imgItemIcon"), true);
  RefreshDailyFirstAdBonusExtra();

  Bubble().AddShowCount();
  DebugUtility::Log("BubbleItem",
                    Format("RV气泡弹出，当前玩家已看RV次数={0}，存档isGetItem={1}，showCount={2}",
                           BubbleItemDataManager::RewardAdsWatched(), Bubble().Data().isGetItem,
                           Bubble().Data().showCount));
  AnalyticsManager::Instance().BtnShow(analyze::BtnShow::BtnNameEnum::BtnNameGameRvBubble,
                                       analyze::BtnShow::SourceEnum::SourceGameScr);
}

void BubbleItem::Hide() {
  // Clearing the flag here makes a second call harmless, so one showing draws just one new
  // booster.
  if (!std::exchange(shown_, false) || !root_) return;
  root_->GetOrAddComponent<CanvasGroup>().blocksRaycasts = false;
  AnimationUtil::PlayAnimator(root_->GetComponent<Animator>(), "flyout_out");
  Bubble().UpdateRandomItem();
}

void BubbleItem::Conceal() {
  shown_ = false;
  clock_ = 0;
  SetVisible(false);
}

void BubbleItem::ResetView() {
  // Hide must come first: Conceal clears shown_, after which Hide would return without drawing the
  // next booster.
  Hide();
  Conceal();
}

// An unseen bubble must not take touches from the board beneath it.
void BubbleItem::SetVisible(bool visible) {
  if (root_) UGUIUtil::SetCanvasGroupVisible(root_->GetOrAddComponent<CanvasGroup>(), visible);
}

Node* BubbleItem::ExtraBadgeIfDue() const {
  // Null also when the template has no "Extra" node; the refresh below then shows the plain "AD"
  // mark.
  return root_ && DailyFirstAdBonusManager::Instance().CanGrantBonusNow() ? root_->Find("Extra") : nullptr;
}

void BubbleItem::RefreshDailyFirstAdBonusExtra() {
  if (!root_) return;
  const bool extra = ExtraBadgeIfDue() != nullptr;
  UGUIUtil::SetActive(root_->Find("Extra"), extra);
  UGUIUtil::SetActive(root_->Find("AD"), !extra);
}

void BubbleItem::OnClick() {
  auto* logic = LogicManager::Find<BubbleItemUILogic>();
  // A bubble that is flying out has shown_ false already, so late clicks on it are dropped.
  if (!shown_ || !logic) return;
  const Node* extra = ExtraBadgeIfDue();
  logic->OnClickItem(extra ? std::optional(extra->WorldRect().Center()) : std::nullopt);
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameGameRvBubble,
                                        analyze::BtnClick::SourceEnum::SourceGameScr);
}

}  // namespace purlwick
