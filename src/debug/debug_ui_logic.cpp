/*
 * Keeps the registry of debug groups, opens the debug panel on it and carries out the actions that
 * need more than one call. RegisterDebugPages rebuilds the registry from a fixed list of pages
 * before the panel is shown, and the panel reads it one page number at a time through
 * GetDebugGroups. The vibration actions share TryGetDebugVibrateArgs, which turns the two argument
 * texts into numbers or tells the user what to type. The coin and day-change actions change the
 * data first and then notify the screens, so that these read the new values.
 */
#include "debug/debug_ui_logic.h"

#include <algorithm>

#include "app/popups/toast.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "debug/debug_args.h"
#include "debug/debug_canvas_view.h"
#include "debug/pages/debug_pages.h"
#include "features/activities/model/activity_manager.h"
#include "framework/core/message_manager.h"
#include "framework/core/module_manager.h"
#include "framework/device/vibrate_module.h"
#include "framework/ui/ugui_manager.h"
#include "home/screen/home_ui_view.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/app_events.h"
#include "platform/analytics/grt_event_model.h"
#include "player/ad_data_manager.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_prop_data_manager.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/game_ui_panel.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "DebugUILogic";

// Null when there is no UI manager, or when it has no home panel to give; callers must test the
// result.
HomeUIView* OpenHomeView() {
  auto* ui = UGUIManager::InstanceOrNull();
  return ui ? ui->GetUIPanelItem<HomeUIView>(UIStringConfig::MAIN_UI) : nullptr;
}

// Coins show in two places during a level, the HUD and the booster tools, and either may be
// absent, so each is looked up and refreshed on its own.
void RefreshLevelCoinDisplays() {
  if (auto* ui = UGUIManager::InstanceOrNull()) {
    if (auto* hud = ui->GetUIPanelItem<GameUIPanelBase>(UIStringConfig::GameUIPanel))
      hud->RefreshFromLiveData();
  }
  if (auto* tools = PurlwickToolController::InstanceOrNull()) tools->RefreshHud();
}

// The comma fold registers the pages from left to right, so the order of the type list is the
// order of the groups. The pages must be made with make_shared, because DebugPageBase::CreateGroup
// calls shared_from_this, which throws on an object no shared_ptr owns.
template <class... Pages>
void RegisterAll(DebugUILogic& logic) {
  (logic.RegisterDebugPage(std::make_shared<Pages>()), ...);
}

}  // namespace

void DebugUILogic::OpenUI() {
  // Comes before ShowUI, so that the panel finds the groups when it builds its tabs.
  RegisterDebugPages();
  BaseLogic::OpenUI();
  UGUIManager::Instance().ShowUI(UIStringConfig::DEBUG_CANVAS, std::make_shared<UIDataBase>());
}

void DebugUILogic::CloseUI() {
  BaseLogic::CloseUI();
  UGUIManager::Instance().CloseUI(UIStringConfig::DEBUG_CANVAS);
}

// A panel that is neither open nor opening is shown first, and the button appears from the
// callback once the view exists. Otherwise the existing view is asked directly, if the manager
// returns one.
void DebugUILogic::EnsureReleaseDebugButtonVisible() {
  RegisterDebugPages();
  UGUIManager& ui = UGUIManager::Instance();
  if (!ui.IsUIOpenOrOpening(UIStringConfig::DEBUG_CANVAS)) {
    ui.ShowUI<DebugUICanvasView>(UIStringConfig::DEBUG_CANVAS, std::make_shared<UIDataBase>(), this,
                                 [](DebugUICanvasView* view) {
                                   if (view) view->ShowDebugButton();
                                 });
    return;
  }
  if (auto* view = ui.GetUIPanelItem<DebugUICanvasView>(UIStringConfig::DEBUG_CANVAS))
    view->ShowDebugButton();
}

void DebugUILogic::RegisterDebugPages() {
  // Without this, a second call would keep the old groups, since AddDebugGroup turns away names it
  // already has.
  m_DebugGroups.clear();
  RegisterAll<DebugLowDeviceOptPage, DebugAdsPage, DebugBuildingPage, DebugPropPage, DebugLevelPage,
              DebugCommonPage, DebugLocalizationPreviewPage, DebugLogPage, DebugAbTestPage,
              DebugColorCollectActivityPage, DebugCollectHatActivityPage, DebugLuckySpinActivityPage,
              DebugDailyGiftActivityPage, DebugDailyMissionPage, DebugAchievementPage, DebugVibratePage,
              DebugDailyChallengeActivityPage, DebugIapPage, DebugDailyStreakPage, DebugJourneyPage,
              DebugRankPage, DebugFennowFlightPage, DebugBubbleItemPage, DebugPinataPage>(*this);
}

// The first group with a name wins: a second one is dropped without notice, even from a different
// page. Null is turned away because the lookups below dereference every entry unchecked.
void DebugUILogic::AddDebugGroup(std::shared_ptr<DebugGroup> group) {
  if (!group) return;
  const bool known = std::ranges::any_of(m_DebugGroups, [&](const auto& registered) {
    return registered == group || registered->GroupName == group->GroupName;
  });
  if (!known) m_DebugGroups.push_back(std::move(group));
}

void DebugUILogic::RemoveDebugGroup(const std::string& group_name) {
  const auto found =
      std::ranges::find_if(m_DebugGroups, [&](const auto& group) { return group->GroupName == group_name; });
  // Erasing one match is enough, as AddDebugGroup lets a name in only once.
  if (found != m_DebugGroups.end()) m_DebugGroups.erase(found);
}

// Returns shared pointers in registration order, so the groups stay alive for the caller even
// after the registry is cleared. A page number without groups gives an empty list.
std::vector<std::shared_ptr<DebugGroup>> DebugUILogic::GetDebugGroups(int page) const {
  std::vector<std::shared_ptr<DebugGroup>> groups;
  for (const auto& group : m_DebugGroups) {
    if (group->m_Page == page) groups.push_back(group);
  }
  return groups;
}

void DebugUILogic::ShowDebugToast(const std::string& message) {
  if (LogicManager::Find<ToastUILogic>()) ToastUILogic::ShowMsg(message, false);
}

void DebugUILogic::AddPropForDebug(int prop_id, int count) {
  UserPropDataManager::Instance().AddProp(prop_id, count, "Debug", true, false);
}

// Positive amounts are added and negative ones spent: 50 adds 50 coins, -50 calls UseProp with 50.
// Zero returns early, with no message and no log.
void DebugUILogic::AdjustCoinForDebug(int delta) {
  if (delta == 0) return;
  HomeUIView* home = OpenHomeView();
  UserPropDataManager& props = UserPropDataManager::Instance();
  if (delta > 0) {
    // Has to precede the grant, because it applies to the next coin flight, which the added coins
    // may set off.
    if (home) home->DelayNextCoinFlyPresentation(DebugCoinFlyDelaySeconds);
    AddPropForDebug(ResourceIdConfig::Coin, delta);
  } else {
    // A plain -delta would overflow for the smallest int, which has no positive counterpart.
    props.UseProp(ResourceIdConfig::Coin, debug_args::SaturatingNegate(delta));
  }
  MessageManager::Instance().SendMessage(MessageIdConfig::ON_PROP_CHANGE, ResourceIdConfig::Coin);
  // Only spending sets the home counter directly; after a gain it is left to the coin flight.
  if (delta < 0 && home) home->RefreshCoinDisplayFromLiveData();
  RefreshLevelCoinDisplays();
  DebugUtility::Log(kTag, Format("调试修改金币完成，delta={0}，当前金币={1}", delta,
                                 props.GetRemainCount(ResourceIdConfig::Coin)));
}

// Sets value to 0 on failure, unlike the three parsers below, which leave their output as it was.
// Callers should go by the result, since 0 may also be a parsed amount.
bool DebugUILogic::TryParseDebugLtvValue(const std::string& value_text, double& value) {
  value = 0;
  const std::optional<double> parsed = debug_args::Amount(value_text);
  if (parsed) value = *parsed;
  return parsed.has_value();
}

bool DebugUILogic::TryParseDebugAdType(const std::string& type_text, MessageAdType& ad_type) {
  const std::optional<MessageAdType> parsed = debug_args::AdType(type_text);
  if (parsed) ad_type = *parsed;
  return parsed.has_value();
}

bool DebugUILogic::TryParseDebugVibrateDuration(const std::string& duration_text, int64_t& duration_ms) {
  const std::optional<int64_t> parsed = debug_args::VibrateDuration(duration_text);
  if (parsed) duration_ms = *parsed;
  return parsed.has_value();
}

bool DebugUILogic::TryParseDebugVibrateStrength(const std::string& strength_text, int& strength) {
  const std::optional<int> parsed = debug_args::VibrateStrength(strength_text);
  if (parsed) strength = *parsed;
  return parsed.has_value();
}

// Checks duration before strength and reports only the first bad one, so two bad texts give a
// single toast about Arg1. The outputs count only when the result is true: a bad duration leaves
// duration_ms alone and sets the default strength, while a bad strength leaves the parsed duration
// already written.
bool DebugUILogic::TryGetDebugVibrateArgs(const std::string& duration_text, const std::string& strength_text,
                                          const std::string& action_name, int64_t& duration_ms,
                                          int& strength) {
  if (!TryParseDebugVibrateDuration(duration_text, duration_ms)) {
    strength = DebugVibrateDefaultStrength;
    DebugUtility::LogWarning(kTag, action_name + "失败：Arg1时长无效，当前输入=" + duration_text);
    ShowDebugToast("Arg1请输入震动时长毫秒，例如100");
    return false;
  }
  if (!TryParseDebugVibrateStrength(strength_text, strength)) {
    DebugUtility::LogWarning(kTag, action_name + "失败：Arg2强度无效，当前输入=" + strength_text);
    ShowDebugToast("Arg2请输入震动强度0到255，例如100");
    return false;
  }
  return true;
}

void DebugUILogic::PlayVibrateForDebug(const std::string& duration_text, const std::string& strength_text) {
  int64_t duration = 0;
  int strength = 0;
  if (!TryGetDebugVibrateArgs(duration_text, strength_text, "播放震动", duration, strength)) return;
  if (auto* vibrate = ModuleManager::FindModule<VibrateModule>()) vibrate->PlayVibrate(duration, strength);
  DebugUtility::Log(kTag, Format("播放震动调试：durationMs={0}, strength={1}", duration, strength));
  ShowDebugToast(Format("震动 {0}ms / 强度 {1}", duration, strength));
}

// Hands the module new values for a later vibration and plays nothing itself, unlike
// PlayVibrateForDebug.
void DebugUILogic::ApplyConsumeDropVibrateForDebug(const std::string& duration_text,
                                                   const std::string& strength_text) {
  int64_t duration = 0;
  int strength = 0;
  if (!TryGetDebugVibrateArgs(duration_text, strength_text, "应用吃小球震动", duration, strength)) return;
  auto* vibrate = ModuleManager::FindModule<VibrateModule>();
  if (vibrate) vibrate->SetConsumeDropVibrateForDebug(duration, strength);
  // The text is read back from the module after the setter, so the log shows what the module now
  // holds and not just what was typed.
  DebugUtility::Log(kTag,
                    "应用吃小球震动调试：" + (vibrate ? vibrate->GetConsumeDropVibrateDebugText() : ""));
  ShowDebugToast(Format("已应用到吃小球：{0}ms / 强度 {1}", duration, strength));
}

void DebugUILogic::ApplyDragDropVibrateForDebug(const std::string& duration_text,
                                                const std::string& strength_text) {
  int64_t duration = 0;
  int strength = 0;
  if (!TryGetDebugVibrateArgs(duration_text, strength_text, "应用拖块震动", duration, strength)) return;
  auto* vibrate = ModuleManager::FindModule<VibrateModule>();
  if (vibrate) vibrate->SetDragDropVibrateForDebug(duration, strength);
  DebugUtility::Log(kTag, "应用拖块震动调试：" + (vibrate ? vibrate->GetDragDropVibrateDebugText() : ""));
  ShowDebugToast(Format("已应用到拖块：{0}ms / 强度 {1}", duration, strength));
}

void DebugUILogic::LogAdLtvForDebug(const std::string& reason) {
  auto* grt = GrtEventModel::InstanceOrNull();
  // A total of 0 can also mean that the model is absent or not yet bound.
  const double total = grt && grt->IsBound() ? grt->GetTotalAdRevenueUsdForDebug() : 0;
  DebugUtility::Log("[Ltv Value]", Format("{0} | total:{1}", reason, total));
}

// Sends a made-up background event: input serves as both Duration and Progress, and the other
// fields are constants, not taken from the level in play.
void DebugUILogic::DebugGameBack(double input) {
  AnalyticsManager::Track512Commit(
      analyze::BackgroundGame{.Page = analyze::BackgroundGame::PageEnum::PageMainGame,
                              .AdShowing = 1,
                              .Duration = input,
                              .InvalidSteps = 0,
                              .Level = 1,
                              .Progress = input});
}

// Runs the day-change steps by hand, without touching the clock. The ad data is reset before
// REFRESH_REWARD_ADS, so listeners read the new counts, and the activities cross the day before
// CROSS_DAY goes out, so its listeners find them already updated.
void DebugUILogic::TriggerCrossDayForDebug() {
  if (auto* ads = AdDataManager::InstanceOrNull(); ads && ads->IsBound()) ads->Reset();
  MessageManager& messages = MessageManager::Instance();
  messages.SendMessage(MessageIdConfig::REFRESH_REWARD_ADS);
  if (auto* activities = ActivityManager::InstanceOrNull()) {
    for (const auto& [id, event] : activities->GetAllEvents()) event->OnCrossDay();
  }
  messages.SendMessage(MessageIdConfig::CROSS_DAY);
  DebugUtility::Log(kTag, "调试触发跨天完成");
}

}  // namespace purlwick
