/*
 * Carries a click on the bubble through a rewarded ad to the booster and then tells the bubble to
 * leave. The booster is fixed at the click, paid out in OnRewardSuccess, and the view hears of it
 * only through bus messages. Level events reset the attempt's limits in BubbleItemDataManager.
 */
#include "puzzle/hud/bubble/bubble_logic.h"

#include "framework/core/message_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/bubble/bubble_data_manager.h"

namespace purlwick {
namespace {

BubbleItemDataManager& Bubble() { return BubbleItemDataManager::Instance(); }
void Send(MessageId id) { MessageManager::Instance().SendMessage(id); }

}  // namespace

void BubbleItemUILogic::OnInit() {
  ADManager::Instance().RewardAdWatched.Connect(this, [] { Bubble().TryMarkRewardAdWatchedThisRound(); });
}

void BubbleItemUILogic::OnClickItem(std::optional<Vec2> extra_reward_fly_start) {
  // Taken before the ad starts, because hiding the bubble draws a new offer.
  marked_kind_ = Bubble().OfferedKind();
  ADManager::Instance().ShowRewardAd(AdUnitIdConst::GAME_RV_BUBBLE,
                                     Bound(this, [this] { OnRewardSuccess(); }), {}, {},
                                     extra_reward_fly_start);
}

void BubbleItemUILogic::OnRewardSuccess() {
  // Credited before it is activated, so the tool is in stock when it becomes active. Without a
  // controller the booster simply stays in stock.
  PurlwickToolConfig::AddCount(marked_kind_, 1, analyze::PropertyChange::SourceEnum::SourceGameRvBubble);
  if (auto* tools = PurlwickToolController::InstanceOrNull()) tools->SetActiveTool(marked_kind_);
  Bubble().OnRewardSuccess();
  Send(MessageIdConfig::BUBBLE_AD_SUCCESS);
}

void BubbleItemUILogic::OnLevelComplete() { Bubble().OnLevelComplete(); }

void BubbleItemUILogic::OnRestartCurrentLevel() {
  // The limits are reset before the message makes the view hide.
  Bubble().OnRestartCurrentLevel();
  Send(MessageIdConfig::BUBBLE_AD_RESTART);
}

void BubbleItemUILogic::DebugSetShowBubble() { Send(MessageIdConfig::DEBUG_SHOW_BUBBLE); }

void BubbleItemUILogic::DebugSetHideBubble() { Send(MessageIdConfig::DEBUG_HIDE_BUBBLE); }

void BubbleItemUILogic::ResetCurLevelCountData() { Bubble().ResetAdTimes(); }

}  // namespace purlwick
