/*
 * Decides what a press on a booster's button leads to: a unit in stock is used, otherwise coins
 * are tried, and after them a rewarded ad. Each route that yields a unit ends in Use, which arms
 * the booster through SetActiveTool or, for the Light, starts the hint search. Arming takes
 * nothing from stock; TryConsumeToolOnce does that when the booster is applied. Resource and item
 * messages come back to RefreshHud, which does nothing until RegisterHud has supplied a HUD.
 */
#include "puzzle/hud/boosters/tool_controller.h"

#include "app/popups/toast.h"
#include "base/debug_utility.h"
#include "framework/storage/storage_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/sdk/zu_sdk.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/resource_ids.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/hud_hooks.h"

namespace purlwick {
namespace {

using enum PurlwickToolKind;
using Click = analyze::BtnClick::BtnNameEnum;
using Change = analyze::PropertyChange::SourceEnum;

constexpr char kTag[] = "PurlwickToolController";

// What ads and analytics call a booster.
struct ToolNames {
  const char* placement;
  Click::Member use, coin, ad;
};

ToolNames NamesOf(PurlwickToolKind kind) {
  switch (kind) {
    case Magnet:
      return {AdUnitIdConst::REWARD_MAGENT, Click::BtnNameLevelMagUse, Click::BtnNameLevelMagCoin,
              Click::BtnNameLevelMagAd};
    case Claw:
      return {AdUnitIdConst::REWARD_CLAW, Click::BtnNameLevelClawUse, Click::BtnNameLevelClawCoin,
              Click::BtnNameLevelClawAd};
    case Shrinker:
      return {AdUnitIdConst::REWARD_SHRINKER, Click::BtnNameLevelShrUse, Click::BtnNameLevelShrCoin,
              Click::BtnNameLevelShrAd};
    // The Light lands here, and so would None, which is why the ad paths check GetDefinition
    // before they ask for a placement.
    default:
      return {AdUnitIdConst::REWARD_HINT, Click::BtnNameLevelHintUse, Click::BtnNameLevelHintCoin,
              Click::BtnNameLevelHintAd};
  }
}

void ReportClick(Click::Member button) {
  if (AnalyticsManager* analytics = AnalyticsManager::InstanceOrNull())
    analytics->BtnClick(button, analyze::BtnClick::SourceEnum::SourceGameScr);
}

// True means offline and already explained to the player, so a caller can treat the press as
// answered.
bool TryShowNetworkErrorToastIfOffline() {
  if (ZuSDK::IsNetworkOk()) return false;
  ToastUILogic::ShowMsg("common_ad_no_available");
  return true;
}

// The bus carries changes of other items too; only coins and the boosters' own items are worth a
// redraw.
bool IsOnTheHud(int item_id) {
  return item_id == ResourceIdConfig::Coin ||
         std::ranges::count(PurlwickToolConfig::AllDefinitions(), item_id, &PurlwickToolDefinition::PropId) >
             0;
}

}  // namespace

void PurlwickToolController::Awake() {
  // The controller of the level that was just left lingers until the end of its frame.
  if (instance_ && !instance_->IsDoomed()) return DestroyComponent();
  instance_ = this;
  DailyFirstAdBonusManager::Instance().ExtraPresentationChanged.Connect(this, [this] { RefreshHud(); });
  if (MessageManager* bus = MessageManager::InstanceOrNull()) {
    bus->RegisterMessage(MessageIdConfig::EVENT_NORMALRES_CHANGE, this,
                         &PurlwickToolController::OnResourceChanged);
    bus->RegisterMessage(MessageIdConfig::ON_PROP_CHANGE, this, &PurlwickToolController::OnPropChanged);
  }
}

void PurlwickToolController::OnDestroy() {
  // A successor may have taken the slot already, and a duplicate turned away in Awake never held
  // it. Clearing without the check would lose the live controller.
  if (instance_.Get() == this) instance_ = nullptr;
  hud_ = nullptr;
}

void PurlwickToolController::RegisterHud(GameUIPanelBase& hud) {
  hud_ = hud;
  // Refreshes asked for before this point were dropped, so the new HUD is brought up to date at
  // once.
  RefreshHud();
}

void PurlwickToolController::RefreshHud() {
  if (IsDoomed()) return;
  if (!hud_) return DebugUtility::Log(kTag, "跳过 HUD 刷新：当前还没有注册 HUD 引用。");
  DebugUtility::Log(kTag, Format("刷新 HUD：level={0}", CurrentLevelOneBased()),
                    Format("coin={0}", PurlwickToolConfig::GetCoinCount()),
                    Format("active={0}", active_tool_));
  hud_->RefreshFromLiveData();
}

void PurlwickToolController::OnLevelLoaded() {
  // Fixed before anything below reads it, so unlocks and the refresh agree on one level for this
  // load.
  unlock_level_ = PurlwickToolConfig::GetToolUnlockProgressLevelOneBased();
  if (PurlwickToolConfig::IsUnlocked(Light, unlock_level_) &&
      !PurlwickToolConfig::HasShownUnlockPresentation(Light))
    UserPropDataManager::Instance().GiveInitialPurlwickLightIfNeeded();
  // Disarming refreshes the HUD by itself, hence the return; with nothing armed it would do
  // nothing, and the refresh has to be asked for.
  if (active_tool_ != None) return ClearActiveTool();
  RefreshHud();
}

int PurlwickToolController::CurrentLevelOneBased() const {
  // Until the first load unlock_level_ is 0 and the saved level is read live. After a load at
  // level 12 the answer stays 12, even once 13 has been saved.
  return unlock_level_ >= 1 ? unlock_level_ : PurlwickToolConfig::GetToolUnlockProgressLevelOneBased();
}

void PurlwickToolController::SetActiveTool(PurlwickToolKind next, Source use_source) {
  // Arming the same booster again changes nothing: the source and guide state of the first arming
  // stand, and no signal goes out.
  if (next == active_tool_) return;
  active_tool_ = next;
  // All the fields are set before the refresh and the signal, so a listener that asks for the
  // source or the guide state gets those of the new booster.
  use_committed_ = false;
  use_source_ = next == None ? Source(Source::SourceStock) : std::move(use_source);
  guide_state_ = next == None ? 0 : pending_guide_state_;
  RefreshHud();
  ActiveToolChanged.Emit(active_tool_);
}

void PurlwickToolController::HandleToolButtonClick(PurlwickToolKind kind, int guide_state) {
  // Set aside because arming may come much later, from the ad's callback.
  pending_guide_state_ = guide_state;
  if (!PurlwickToolConfig::IsUnlocked(kind, CurrentLevelOneBased())) return;

  const ToolNames names = NamesOf(kind);
  // The Light's count is always large, so it is used here and never reaches the coins or the ad.
  if (PurlwickToolConfig::GetCurrentCount(kind) >= 1) {
    ReportClick(names.use);
    // A second press on the armed booster puts it away, after being reported as a use click like
    // the first.
    if (kind == active_tool_) return CancelActiveToolUse();
    Use(kind, Source::SourceStock);
  } else if (TryBuyToolWithCoins(*PurlwickToolConfig::GetDefinition(kind))) {
    ReportClick(names.coin);
  } else if (TryHandleRewardAdForTool(kind)) {
    ReportClick(names.ad);
  }
}

void PurlwickToolController::Use(PurlwickToolKind kind, Source source) {
  if (kind != Light) return SetActiveTool(kind, std::move(source));
  // The Light is never armed, but another booster may be, and it must be put away before the
  // search starts.
  ClearActiveTool();
  LevelBoosterReports* page = HudHooks::Current().boosters();
  if (!page) return RefreshHud();
  page->TryUseLightHint(*this, std::move(source), pending_guide_state_);
}

bool PurlwickToolController::TryBuyToolWithCoins(const PurlwickToolDefinition& tool) {
  // Lives to the end of the function, so the payment, the grant and the arming fall under one
  // save.
  const SaveTogether together;
  // A price of 0 or less means not for sale, and no coins are asked for. Either failure sends the
  // press on to the ad.
  if (tool.CoinPrice <= 0 || !UserPropDataManager::Instance().UseProp(ResourceIdConfig::Coin, tool.CoinPrice))
    return false;
  PurlwickToolConfig::AddCount(tool.Kind, 1, Change::SourceCoinBooster);
  if (MessageManager* bus = MessageManager::InstanceOrNull())
    bus->SendMessage(MessageIdConfig::ON_PROP_CHANGE, tool.PropId);
  // The bought unit is in stock, not spent: a count of 0 becomes 1, and if the player cancels it
  // stays 1.
  Use(tool.Kind, Source::SourceCoin);
  return true;
}

bool PurlwickToolController::TryHandleRewardAdForTool(PurlwickToolKind kind) {
  const bool unsupported = !PurlwickToolConfig::GetDefinition(kind);
  DebugUtility::LogWarning(kTag, Format("!SupportsRewardAd(kind)  :{0}", unsupported));
  if (unsupported) return false;
  const bool offline = TryShowNetworkErrorToastIfOffline();
  DebugUtility::LogWarning(kTag, Format("TryShowNetworkErrorToastIfOffline()  :{0}", offline));
  // True says that the press was dealt with, not that an ad plays, so the ad click is reported
  // offline as well.
  if (offline) return true;
  ADManager* ads = ADManager::InstanceOrNull();
  if (!ads) return false;

  // Stays empty unless a bonus can be granted now and a HUD is there to say where its flight
  // starts.
  std::optional<Vec2> bonus_start;
  if (hud_ && DailyFirstAdBonusManager::Instance().CanGrantBonusNow())
    bonus_start = hud_->TryGetToolButtonExtraFlyWorldPosition(kind);
  // The request carries its own kind: another press may be made, and refused, while this ad plays.
  const auto reward = [this, kind] {
    // Both outcomes of an ad tell the page that it has ended; here that comes before the grant and
    // the use.
    if (LevelHudReports* page = HudHooks::Current().level()) page->NotifyCollectRewardedAdEnded();
    PurlwickToolConfig::AddCount(kind, 1, Change::SourceVideoBooster);
    Use(kind, Source::SourceVideo);
  };
  ads->ShowRewardAd(NamesOf(kind).placement, Bound(this, reward),
                    Bound(this, [this] { HandleRewardAdFailed(); }), nullptr, bonus_start);
  return true;
}

void PurlwickToolController::HandleRewardAdFailed() {
  if (LevelHudReports* page = HudHooks::Current().level()) page->NotifyCollectRewardedAdEnded();
  // The toast appears only if the connection is the trouble; other failures just refresh the HUD.
  TryShowNetworkErrorToastIfOffline();
  RefreshHud();
}

bool PurlwickToolController::IsRewardAdAvailableForTool(PurlwickToolKind kind) {
  const ADManager* ads = ADManager::InstanceOrNull();
  return ads && PurlwickToolConfig::GetDefinition(kind) && ads->HasRewardAdCache(NamesOf(kind).placement);
}

void PurlwickToolController::CancelActiveToolUse() {
  if (active_tool_ == None || use_committed_) return;
  if (LevelBoosterReports* page = HudHooks::Current().boosters(); page && active_tool_ != Light) {
    // A report that throws must not keep the booster armed, so the error is logged and the
    // disarming below still happens.
    try {
      // No target was chosen, so the target is a fixed value and the area is 0.
      page->RecordBoosterUse(active_tool_, analyze::BoosterUse::TargetEnum::TargetHole, 0, use_source_,
                             guide_state_, analyze::BoosterUse::ResultEnum::ResultCancel);
    } catch (const std::exception& error) {
      DebugUtility::LogError(Format("[PurlwickToolController] 道具取消埋点记录失败：{0}", error.what()));
    }
  }
  ClearActiveTool();
}

bool PurlwickToolController::TryConsumeToolOnce(PurlwickToolKind kind) {
  if (PurlwickToolConfig::GetCurrentCount(kind) < 1) return false;
  {
    // TryConsumeCount may announce the change while it runs. The id lets OnResourceChanged skip
    // that message, and Finally resets it on failure or a throw too, so the one refresh comes
    // after the block.
    spending_prop_id_ = PurlwickToolConfig::GetDefinition(kind)->PropId;
    const Finally spent([this] { spending_prop_id_ = -1; });
    if (!PurlwickToolConfig::TryConsumeCount(kind, 1)) return false;
  }
  RefreshHud();
  return true;
}

// Takes the kind from the caller because the booster may be disarmed by the time its use fails.
void PurlwickToolController::RefundToolOnce(PurlwickToolKind kind) {
  if (kind == None) return;
  PurlwickToolConfig::AddCount(kind, 1, "error");
  RefreshHud();
}

void PurlwickToolController::OnResourceChanged(const ResChangeMsg& change) {
  if (!IsOnTheHud(change.m_ResId)) return;
  const bool ours = change.m_ResId == spending_prop_id_;
  DebugUtility::Log(
      kTag, Format(ours ? "跳过中间资源刷新：resId={0}" : "收到普通资源变化：resId={0}", change.m_ResId),
      Format("delta={0}", change.m_ChangeCount), Format("current={0}", change.m_CurrentCount));
  if (!ours) RefreshHud();
}

void PurlwickToolController::OnPropChanged(int prop_id) {
  if (!IsOnTheHud(prop_id)) return;
  DebugUtility::Log(kTag, Format("收到道具刷新消息：propId={0}", prop_id));
  RefreshHud();
}

}  // namespace purlwick
