// The pages that act on the game itself: the device tier, ads, screens, items, the level in play, general
// tools and vibration.
#include <filesystem>

#include "app/device/device_performance.h"
#include "app/flow/main_game_base.h"
#include "app/popups/push_pop.h"
#include "app/popups/toast.h"
#include "app/utils.h"
#include "base/console.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/task.h"
#include "debug/debug_args.h"
#include "debug/debug_canvas_view.h"
#include "debug/overlays/common_debug_overlay.h"
#include "debug/overlays/idle_timer_debug_display.h"
#include "debug/overlays/remote_inspector_loader.h"
#include "debug/pages/debug_pages.h"
#include "debug/save_wipe.h"
#include "engine/render/sprite.h"
#include "engine/scene/camera.h"
#include "engine/storage/application.h"
#include "features/rating_prompt/ui/rate_us_logic.h"
#include "framework/core/message_manager.h"
#include "framework/ui/ugui_manager.h"
#include "home/popups/age_survey.h"
#include "home/popups/user_profile.h"
#include "home/rewards/rewards_logic.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/grt_event_model.h"
#include "platform/sdk/zu_ad.h"
#include "player/message_ids.h"
#include "player/model_names.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "player/user_settings_data_manager.h"
#include "puzzle/page/game_page_controller.h"
#include "resource/asset_service_runtime.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "screens/next_level_bubble/level_hint_data_manager.h"
#include "screens/next_level_bubble/level_hint_logic.h"
#include "settlement/start/start_tips_logic.h"

namespace purlwick {
namespace {

// Builds the button lists for the debug panel's pages that change the running game. Each
// CreateDebugMethodItems returns items made of a label, a flag and an action, and an action takes
// the panel's two argument strings when it is triggered, not when the list is built. Longer
// actions live as helpers in the unnamed namespace, and those that take a number parse it before
// they change anything. Results come back as toasts or log lines, so an action returns nothing.
// Two pages also add on/off switches through CreateExtraItemsAfterMethods, which work on shared
// state rather than on the arguments.
constexpr char kTag[] = "DebugUILogic";
using Item = DebugMethodItem;

void Toast(const std::string& text) { DebugUILogic::ShowDebugToast(text); }

// An error line: the whole text as the tag.
void ErrorLine(const std::string& text) { DebugUtility::LogError(text); }

// Names a tier for the toasts. Any value other than Low and Medium reads as "High", so a tier
// added to the enum needs its own case here or it will be reported under the wrong name.
const char* TierName(DevicePerformanceLevel level) {
  switch (level) {
    case DevicePerformanceLevel::Low: return "Low";
    case DevicePerformanceLevel::Medium: return "Medium";
    default: return "High";
  }
}

void ShowStatus(const std::string& prefix) {
  // The status is read at the moment of the call, so callers must change the tier or the
  // experiment first and call this last. With a prefix such as "已强制 Low" the toast has that line
  // on top and the status below it; an empty prefix gives the status alone.
  std::string text = DevicePerformanceManager::GetDebugStatusText();
  if (!prefix.empty()) text = prefix + "\n" + text;
  DebugUtility::Log("DebugLowDeviceOptPage", text);
  Toast(text);
}

void SetExperimentEnabled(bool enabled) {
  // The choice is written in two places: the local A/B value, for code that asks the A/B test
  // manager, and the override inside DevicePerformanceManager. Without an A/B manager the first
  // write is skipped, and the second still takes effect.
  if (AbTestManager::HasInstance()) ForceLocalAbValue("low_device_opt", enabled ? "1" : "0");
  DevicePerformanceManager::DebugSetExperimentEnabled(enabled);
  ShowStatus(enabled ? "已开实验组" : "已开对照组");
}

void ForceLevel(DevicePerformanceLevel level) {
  DevicePerformanceManager::DebugForceLevel(level);
  ShowStatus(Format("已强制 {0}", TierName(level)));
}

// Adds or spends a prop according to the sign of the typed number: "3" adds three, "-3" spends
// three. Text that is not a number returns before the stock is touched and before any message goes
// out.
void ChangeProp(int id, const std::string& arg1) {
  const std::optional<int> count = debug_args::Int(arg1);
  if (!count) return;
  if (*count >= 1) {
    DebugUILogic::AddPropForDebug(id, *count);
  } else {
    // UseProp takes a positive amount, hence the flipped sign: -3 becomes 3. The negation
    // saturates because the lowest int has no positive counterpart, and a plain minus would
    // overflow. Zero also lands in this branch and is passed on as 0.
    UserPropDataManager::Instance().UseProp(id, debug_args::SaturatingNegate(*count));
  }
  // Sent after the stock has changed, so that a listener reading the count in response sees the
  // new number. The message carries the prop id, not the amount.
  MessageManager::Instance().SendMessage(MessageIdConfig::ON_PROP_CHANGE, id);
}

// Can yield null, so callers test the result before they use the view.
DebugUICanvasView* OpenDebugView() {
  return UGUIManager::Instance().GetUIPanelItem<DebugUICanvasView>(UIStringConfig::DEBUG_CANVAS);
}

// Null while no level controller is running. Callers check this on each press instead of keeping
// the pointer, since the level may have ended between two presses.
LevelDebugCommands* Controller() { return MvpGamePageController::DebugCommands(); }

// Arg1, the page in play, then the player's main-line level.
std::optional<int> ResolveStartTipsLevel(const std::string& arg1) {
  // Only a positive number in Arg1 wins. Blank text, words, zero and negatives fall through to the
  // next source instead of failing: "0" typed while level 12 is on screen resolves to 12.
  if (const std::optional<int> level = debug_args::Int(arg1); level && *level > 0) return level;
  if (auto* page = MvpGamePageController::InstanceOrNull(); page && page->CurrentLevelOneBased() >= 1) {
    return page->CurrentLevelOneBased();
  }
  // Last resort when no page reports a level of at least 1. The manager can exist before it is
  // bound to its data, so IsBound is tested ahead of GetLevelId.
  if (auto* levels = UserLevelDataModelManager::InstanceOrNull();
      levels && levels->IsBound() && levels->GetLevelId() > 0) {
    return levels->GetLevelId();
  }
  // No source gave a usable level. The caller must handle this case, and it does so by asking for
  // a level number in a toast.
  return std::nullopt;
}

void CompleteCurrentLevel(const std::string& arg1) {
  LevelDebugCommands* page = Controller();
  if (!page) return ErrorLine("[DebugUILogic] 当前没有运行中的 Purlwick 关卡控制器，无法触发当前关结算。");
  // Empty means that no time was given, which is not the same as zero seconds. A blank Arg1 leaves
  // it empty and the controller receives it that way, "0" passes a real 0, and "-1" or "abc" stops
  // with an error before the level is touched.
  std::optional<int> seconds;
  if (!IsBlank(arg1)) {
    seconds = debug_args::Int(arg1);
    if (!seconds || *seconds < 0)
      return ErrorLine("[DebugUILogic] 完成当前关失败：Arg1请输入大于等于0的完成秒数。");
  }
  // Filled in by the controller when it refuses, and read only on that path.
  std::string reason;
  if (!page->TryCompleteCurrentLevelForDebug(reason, seconds))
    ErrorLine("[DebugUILogic] 完成当前关失败：" + reason);
}

void FlipSettlementStats() {
  // The current state is read once, before the flip. Both the forced value and the toast derive
  // from this old state: if it was on, "0" is written and the toast says off.
  const bool on = AbTestManager::Data()->IsOpenSettlementStats();
  ForceLocalAbValue("settlement_stats_switch", on ? "0" : "1");
  Toast(on ? "结算统计off" : "结算统计on");
}

void ResetDailyFirstAdBonus() {
  auto* bonus = DailyFirstAdBonusManager::InstanceOrNull();
  // All three conditions are needed: the manager must exist and be bound for the reset, and the
  // storage must exist because the old stamp is read straight from it below.
  if (!bonus || !bonus->IsBound() || !StorageManager::HasInstance()) {
    DebugUtility::LogWarning(kTag, "DailyFirstAdBonusManager 未初始化");
    return Toast("DailyFirstAdBonus 未初始化");
  }
  // The old stamp is copied into a plain integer before the reset, otherwise the message could no
  // longer show what was replaced. A player without a saved record counts as 0.
  const auto record = StorageManager::Instance().GetStorage<DailyFirstAdBonusSaveData>(
      ModelStringConfig::DAILY_FIRST_AD_BONUS);
  const int64_t stamp = record ? record->DailyFirstAdBonusTimeStamp : 0;
  bonus->DebugResetClaimTimeStamp();
  // IsOpen and CanGrantBonusNow are asked after the reset, so the toast tells whether the bonus
  // can be claimed now, not whether it could be before.
  const std::string text =
      Format("已重置首次激励奖励 TimeStamp {0} -> 0 | AB开启={1} | 可再领={2}", stamp,
             bonus->IsOpen() ? "True" : "False", bonus->CanGrantBonusNow() ? "True" : "False");
  DebugUtility::Log(kTag, text);
  Toast(text);
}

void AddAdRevenue(DebugUILogic& logic, const std::string& arg1, const std::string& arg2) {
  double amount = 0;
  // Zero is refused here because adding nothing would be pointless, whereas setting the total
  // accepts zero. Both arguments are checked before the ad manager is called, so a valid amount
  // with a bad ad type adds no revenue.
  if (!DebugUILogic::TryParseDebugLtvValue(arg1, amount) || amount <= 0) {
    DebugUtility::LogWarning(kTag, std::string("增加广告Ltv失败：") + DebugUILogic::DebugAdLtvInputTips);
    return Toast(DebugUILogic::DebugAdLtvInputTips);
  }
  MessageAdType type = MessageAdType::rewarded;
  if (!DebugUILogic::TryParseDebugAdType(arg2, type)) {
    DebugUtility::LogWarning(
        kTag, "增加广告Ltv失败：Arg2类型无效，支持 rewarded/interstitial/banner，当前输入=" + arg2);
    return Toast("Arg2类型支持 rewarded/interstitial/banner");
  }
  ADManager::Instance().DebugAddAdRevenue(type, amount);
  logic.LogAdLtvForDebug(
      Format("调试增加广告Ltv type:{0}, revenue:{1}", debug_args::AdTypeName(type), amount));
}

void SetTotalLtv(DebugUILogic& logic, const std::string& arg1) {
  double amount = 0;
  // Zero is allowed, which makes this the way to bring the total back to nothing. Only negatives
  // and text that does not parse are refused.
  if (!DebugUILogic::TryParseDebugLtvValue(arg1, amount) || amount < 0) {
    DebugUtility::LogWarning(kTag, "设置总Ltv失败：Arg1请输入大于等于0的数字，例如0.5");
    return Toast("Arg1请输入大于等于0的数字，例如0.5");
  }
  // Replaces the total instead of adding to it: with 2 recorded, entering 0.5 leaves 0.5, not 2.5.
  GrtEventModel::Instance().SetTotalAdRevenueUsdForDebug(amount);
  logic.LogAdLtvForDebug(Format("调试设置总Ltv total:{0}", amount));
}

// A coroutine that loads one sprite from the shared package and reports its size, package version
// and load time. It exists to show that dynamic loading works, so the sprite is not displayed or
// kept.
Task<> LoadSharedDemoBackgroundForDebug() {
  static constexpr char kAddress[] = "UITexture/Backgrounds/Shared_DemoBackground.png";
  Console::Log(std::string("[HotUpdate][Debug] 开始从 SharedPackage 动态加载：") + kAddress);
  AssetResult<Sprite> result = co_await AssetServiceRuntime::LoadSharedAsync<Sprite>(
      kAddress, {.priority = 0, .createdAt = "LoadSharedDemoBackgroundForDebug"});
  if (!result.Succeeded()) {
    const std::string error = result.Error.ToString();
    Console::Error(std::string("[HotUpdate][Debug] SharedPackage 资源加载失败：address=") + kAddress +
                   ", error=" + error);
    Toast("Shared_DemoBackground 加载失败：" + error);
  } else {
    // Version and size are copied out while the lease is still held. Both have a fallback, an
    // empty version and a zero size, so a result lacking a lease or an asset can still be
    // reported.
    const std::string version = result.Lease ? result.Lease->Info().PackageVersion : "";
    const Vec2 size = result.Asset ? result.Asset->size : Vec2{};
    Console::Log(std::string("[HotUpdate][Debug] SharedPackage 资源加载成功：address=") + kAddress + ", " +
                 Format("size={0}x{1}, version={2}, ", size.x, size.y, version) +
                 Format("elapsed={0}ms", result.ElapsedMilliseconds));
    Toast(Format("Shared_DemoBackground 加载成功 {0}x{1}\n", size.x, size.y) + "SharedPackage=" + version);
  }
  // Placed after both branches so that a lease is given back on failure as well as on success. The
  // asset must not be used past this point. An early return added above would skip the release and
  // keep the lease held.
  if (result.Lease) result.Lease->Release();
}

}  // namespace

std::vector<Item> DebugUILogic::DebugLowDeviceOptPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"查看当前状态", false, [](auto&, auto&) { ShowStatus(""); }},
      {"开实验组 low_device_opt=1", false, [](auto&, auto&) { SetExperimentEnabled(true); }},
      {"开对照组 low_device_opt=0", false, [](auto&, auto&) { SetExperimentEnabled(false); }},
      {"强制 Low", false, [](auto&, auto&) { ForceLevel(DevicePerformanceLevel::Low); }},
      {"强制 Medium", false, [](auto&, auto&) { ForceLevel(DevicePerformanceLevel::Medium); }},
      {"强制 High", false, [](auto&, auto&) { ForceLevel(DevicePerformanceLevel::High); }},
      {"清除强制档位", false,
       [](auto&, auto&) {
         DevicePerformanceManager::DebugClearForcedLevel();
         ShowStatus("已清除强制档位");
       }},
      {"模拟 lowMemory 降档", false,
       [](auto&, auto&) {
         // The control group never lowers its tier, so simulating there would show nothing. The
         // entry stops with a hint to switch the experiment on first.
         if (!DevicePerformanceManager::IsExperimentEnabled()) return Toast("对照组不降档，先开实验组");
         // Must be taken before the simulation, since the message compares old and new, for
         // example "lowMemory High->Medium". Equal names on both sides mean that the tier did not
         // move.
         const DevicePerformanceLevel before = DevicePerformanceManager::CurrentLevel();
         DevicePerformanceManager::DebugSimulateLowMemory();
         ShowStatus(Format("lowMemory {0}->{1}", TierName(before),
                           TierName(DevicePerformanceManager::CurrentLevel())));
       }},
      {"按 Arg1 内存重算档", false,
       [](const std::string& arg1, auto&) {
         // Arg1 is in megabytes: "4096" re-evaluates the tier as if the device had 4096 MB.
         // Without a number nothing is re-evaluated.
         const std::optional<int> megabytes = debug_args::Int(arg1);
         if (!megabytes) return Toast("Arg1 请输入内存 MB，例如 4096");
         DevicePerformanceManager::DebugEvaluateMemory(*megabytes);
         ShowStatus(Format("已按 {0}MB 重算", *megabytes));
       }},
      {"清除全部 Debug 覆盖", false,
       [](auto&, auto&) {
         DevicePerformanceManager::DebugClearOverrides();
         ShowStatus("已清除 Debug 覆盖");
       }},
  };
}

std::vector<Item> DebugUILogic::DebugAdsPage::CreateDebugMethodItems(DebugUILogic& logic) {
  // The actions outlive this call, so they hold a plain pointer to the logic object. That object
  // must live at least as long as the items do.
  DebugUILogic* self = &logic;
  return {
      {"显示当前 Build 版本", true,
       [](auto&, auto&) {
         const std::string text = DebugBuildInfo::GetDisplayText();
         DebugUtility::Log(kTag, text);
         Toast(text);
       }},
      {"开Banner", true, [](auto&, auto&) { ADManager::Instance().ShowBannerAd("banner_game"); }},
      {"关Banner", true, [](auto&, auto&) { ADManager::Instance().HideAllBanners(); }},
      // What an interstitial test should show is not settled: the entry only closes the dialog.
      {"开插屏", true, [](auto&, auto&) {}},
      {"开激励", true, [](auto&, auto&) { (void)ADManager::Instance().ShowRewardAd("Rewarded1", {}); }},
      {"打开激励弹窗", true,
       [](auto&, auto&) {
         UGUIManager::Instance().ShowUI(UIStringConfig::DEBUG_REWARD_AD_POPUP,
                                        std::make_shared<UIDataBase>());
       }},
      {"测试GameBack", false,
       [](const std::string& arg1, auto&) {
         // There is no sign check as in the revenue entries: whatever number the parser accepts is
         // submitted.
         double value = 0;
         if (!TryParseDebugLtvValue(arg1, value)) {
           DebugUtility::LogError(kTag, "测试GameBack失败：Arg1请输入数字，例如0.5");
           return Toast("测试GameBack失败：Arg1请输入数字，例如0.5");
         }
         DebugGameBack(value);
         DebugUtility::Log(kTag, Format("已提交测试GameBack埋点，input={0}", value));
       }},
      {"刷新每日首次激励奖励", false, [](auto&, auto&) { ResetDailyFirstAdBonus(); }},
      {"打印广告Ltv", false, [self](auto&, auto&) { self->LogAdLtvForDebug("打印广告Ltv"); }},
      {"增加广告Ltv", false,
       [self](const std::string& arg1, const std::string& arg2) { AddAdRevenue(*self, arg1, arg2); }},
      {"设置总Ltv", false, [self](const std::string& arg1, auto&) { SetTotalLtv(*self, arg1); }},
  };
}

std::vector<Item> DebugUILogic::DebugBuildingPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"修改背景颜色", true,
       [](const std::string& arg1, auto&) {
         // Without a number the entry ends here and the UI stays visible. With any number the UI
         // is hidden, even when it is not 1, 2 or 3; 7, say, just keeps the present colour.
         const std::optional<int> choice = debug_args::Int(arg1);
         if (!choice) return;
         if (Camera* camera = Camera::Main()) {
           if (*choice == 1) camera->backgroundColor = Color{0, 0, 0, 1};
           // Channels run from 0 to 1, so byte values are divided by 255: 24 becomes about 0.094.
           // The `.f` matters, because 24 / 255 in integers would be 0.
           if (*choice == 2) camera->backgroundColor = Color{0, 1, 24 / 255.f, 1};
           if (*choice == 3) camera->backgroundColor = Color{6 / 255.f, 0, 1, 1};
         }
         UGUIManager::Instance().HideAllUI();
         // The debug view's own button is hidden with a separate call after HideAllUI. The next
         // entry, which calls ShowAllUI, is the counterpart for the UI.
         if (DebugUICanvasView* view = OpenDebugView()) view->HideBtn();
       }},
      {"打开ui", true, [](auto&, auto&) { UGUIManager::Instance().ShowAllUI(); }},
      {"去建造", true,
       [](auto&, auto&) {
         // This entry and the next open the same screen with the same play type. They differ only
         // in the start reason, here a failed level and there a game start, which lets code that
         // depends on that reason be tried both ways.
         MainGameBase::Instance().SwitchGame(MainScreen::MainBuildingState, EStartFrom::LEVEL_GAME_FAIL,
                                             GamePlayType::MainLine);
       }},
      {"主页面", true,
       [](auto&, auto&) {
         MainGameBase::Instance().SwitchGame(MainScreen::MainBuildingState, EStartFrom::START_GAME,
                                             GamePlayType::MainLine);
       }},
      {"通用奖励1", true,
       [](auto&, auto&) {
         if (auto* rewards = LogicManager::Find<RewardsUILogic>()) {
           rewards->OpenUI(std::vector<int>{ResourceIdConfig::PurlwickClaw}, std::vector<int>{1}, Vec2{},
                           RewardUIType::Normal, nullptr, true, false, nullptr, true);
         }
       }},
  };
}

std::vector<Item> DebugUILogic::DebugPropPage::CreateDebugMethodItems(DebugUILogic& logic) {
  DebugUILogic* self = &logic;
  return {
      {"加/减Magnet", true,
       [](const std::string& arg1, auto&) { ChangeProp(ResourceIdConfig::PurlwickMagnet, arg1); }},
      {"加/减Claw", true,
       [](const std::string& arg1, auto&) { ChangeProp(ResourceIdConfig::PurlwickClaw, arg1); }},
      {"加/减Shrinker", true,
       [](const std::string& arg1, auto&) { ChangeProp(ResourceIdConfig::PurlwickShrinker, arg1); }},
      {"加2000金币", true, [self](auto&, auto&) { self->AdjustCoinForDebug(2000); }},
      {"加/减金币", true,
       [self](const std::string& arg1, auto&) {
         // The signed number is handed over as typed, so "-500" asks for 500 coins less. Unlike
         // the prop entries, there is no split into adding and spending.
         if (const std::optional<int> delta = debug_args::Int(arg1)) self->AdjustCoinForDebug(*delta);
       }},
  };
}

std::vector<Item> DebugUILogic::DebugLevelPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"完成当前关", true, [](const std::string& arg1, auto&) { CompleteCurrentLevel(arg1); }},
      {"切换关卡HUD", false,
       [](auto&, auto&) {
         // Toggle returns the overlay that is active afterwards. Getting OverlayLevel back means
         // it was just switched on; any other value means it is off.
         Toast(CommonDebugOverlay::Toggle(CommonDebugOverlay::OverlayLevel) ==
                       CommonDebugOverlay::OverlayLevel
                   ? "关卡hud on"
                   : "关卡hud off");
       }},
      {"清除开局文案记录", false,
       [](const std::string& arg1, auto&) {
         const std::optional<int> level = ResolveStartTipsLevel(arg1);
         if (!level) return Toast("无法解析关卡号，Arg1 输入关卡或先进入主线关");
         if (auto* tips = LogicManager::Find<StartTipsUILogic>()) {
           tips->ClearRecordedLevel(*level);
           Toast(Format("已清除开局文案记录 level={0}", *level));
         }
       }},
      {"清除全部开局文案记录", false,
       [](auto&, auto&) {
         if (auto* tips = LogicManager::Find<StartTipsUILogic>()) {
           tips->ClearAllRecordedLevels();
           Toast("已清除全部开局文案记录（含 Restart）");
         }
       }},
      {"清理LevelHint数据", false,
       [](auto&, auto&) {
         // The hints have state in two places, the saved data and the presenters in memory. Each
         // half is cleared independently, so a missing or unbound data manager does not stop the
         // presenters from being reset.
         if (auto* hints = LevelHintDataManager::InstanceOrNull(); hints && hints->IsBound())
           hints->DebugClearAllData();
         if (auto* hints = LogicManager::Find<LevelHintUILogic>()) hints->DebugResetPresentersForGm();
         Toast("已清理 LevelHint 存档与运行时状态");
       }},
      {"跳到指定关卡", true,
       [](const std::string& arg1, auto&) {
         // The controller is checked before the number, so outside a level the log reports the
         // missing controller whatever Arg1 holds.
         LevelDebugCommands* page = Controller();
         if (!page)
           return DebugUtility::Log("<color=red>当前没有运行中的 Purlwick 关卡控制器，无法跳关。</color>");
         const std::optional<int> level = debug_args::Int(arg1);
         if (!level) return DebugUtility::Log("<color=red>请输入数字关卡号，例如 1、12、120。</color>");
         std::string reason;
         if (!page->TryJumpToLevelForDebug(*level, reason))
           DebugUtility::Log("<color=red>跳关失败：" + reason + "</color>");
       }},
      {"下一关", true,
       [](auto&, auto&) {
         // Takes the page itself instead of the command interface because the current level number
         // is needed too. Level 12 leads to 13, and the saturating add keeps the highest int from
         // wrapping to a negative level.
         auto* page = MvpGamePageController::InstanceOrNull();
         if (!page) return ErrorLine("[DebugUILogic] 当前没有运行中的 Purlwick 关卡控制器，无法跳到下一关。");
         std::string reason;
         if (!page->TryJumpToLevelForDebug(debug_args::SaturatingAdd(page->CurrentLevelOneBased(), 1),
                                           reason)) {
           ErrorLine("[DebugUILogic] 跳到下一关失败：" + reason);
         }
       }},
      {"隐藏debug", true,
       [](auto&, auto&) {
         if (DebugUICanvasView* view = OpenDebugView()) view->HideDebugButtons();
       }},
      {"关卡Json", true,
       [](auto&, auto&) {
         UGUIManager::Instance().ShowUI(UIStringConfig::DEBUG_LEVEL_JSON, std::make_shared<UIDataBase>());
       }},
      {"求解并打印路线", false,
       [](auto&, auto&) {
         // This and the following solver entries do nothing when no level is running.
         if (auto* page = Controller()) page->TryPrintSolvedRouteForDebug();
       }},
      {"打印并执行单步提示", true,
       [](auto&, auto&) {
         if (auto* page = Controller()) page->TryPrintAndExecuteHintStepForDebug();
       }},
      {"按路线自动过关", true,
       [](auto&, auto&) {
         if (auto* page = Controller()) page->TryAutoSolveCurrentLevelForDebug();
       }},
      {"逐步自动过关（慢速）", true,
       [](auto&, auto&) {
         if (auto* page = Controller()) page->TryStepAutoSolveCurrentLevelForDebug();
       }},
      {"检测当前残局是否死局", true,
       [](auto&, auto&) {
         if (auto* page = Controller()) page->TryCheckCurrentDeadlockForDebug();
       }},
      {"切换结算统计AB", true, [](auto&, auto&) { FlipSettlementStats(); }},
  };
}

void DebugUILogic::DebugLevelPage::CreateExtraItemsAfterMethods(DebugUICanvasView& view) {
  using Display = PurlwickIdleTimerDebugDisplay;
  // Ties a switch to one display flag: the flag gives the initial position and is written on each
  // change. The stored callback refers to the flag itself, so only pass variables that outlive the
  // view, such as the static members used below.
  const auto add = [&](const char* label, bool& flag) {
    m_ToggleObjects.Create(view, label, flag, [&flag](bool on) { flag = on; });
  };
  add("鼓励动画Time", Display::ShowMotivateCountdown);
  add("道具引导Time", Display::ShowToolsGuideCountdown);
  add("移动提示Time", Display::ShowMoveHintCountdown);
  add("本关收集物", Display::ShowCollectChipInfo);
  add("RVTime", Display::ShowRVTime);
  add("MapHoleTime", Display::ShowMapHoleTime);
  add("Halfway吃球进度", Display::ShowHalfwayPromptProgress);
}

std::vector<Item> DebugUILogic::DebugCommonPage::CreateDebugMethodItems(DebugUILogic&) {
  std::vector<Item> items = {
      {"overlay", false,
       [](const std::string& arg1, auto&) {
         // A return of 0 means that no overlay is active; any other value is the overlay now
         // showing, so 2 gives "overlay 2".
         const int overlay = CommonDebugOverlay::ApplyInput(arg1);
         Toast(overlay == 0 ? "overlay off" : Format("overlay {0}", overlay));
       }},
      {"清理存档", true, [](auto&, auto&) { SaveWipe::WipeAndQuit(); }},
      {"Banner下调", true,
       [](const std::string& arg1, auto&) {
         if (const std::optional<int> down = debug_args::Int(arg1))
           UserSettingsDataManager::Instance().SetBannerDown(*down);
       }},
      {"Toast", true, [](const std::string& arg1, auto&) { ToastUILogic::ShowMsg(arg1, true); }},
      {"加载 Shared_DemoBackground", false,
       [](auto&, auto&) { StartRoutine(Owner::Forever(), LoadSharedDemoBackgroundForDebug()); }},
      {"测试崩溃上报 LogError", false,
       [](auto&, auto&) {
         Console::Error("Crash report test: a deliberate error line from the debug panel.");
       }},
      {"测试崩溃上报 Exception", false,
       [](auto&, auto&) {
         // Nothing in this action catches the exception; it leaves through whoever invoked the
         // item. The entry above only writes an error line, so the pair covers both routes into
         // crash reporting.
         throw std::runtime_error("Crash report test: a deliberate error line from the debug panel.");
       }},
      {"打开 Mediation Debugger", false, [](auto&, auto&) { ZuAd::ShowMediationDebuggerDialog(); }},
      {"用户资料页", true, [](auto&, auto&) { UserProfileEntrance::OpenView(); }},
      {"打开 PushPop", true,
       [](auto&, auto&) {
         if (auto* push = LogicManager::Find<PushPopUILogic>()) push->OpenUI(nullptr);
       }},
      {"设置用户头像(Arg1:1-8)", false,
       [](const std::string& arg1, auto&) {
         const std::optional<int> head = debug_args::Int(arg1);
         // The empty case is tested first, since the comparisons read the value. 1 and 8 are both
         // valid; 0 and 9 are turned away before the user data changes.
         if (!head || *head < 1 || *head > 8) return Toast("Arg1请输入1-8");
         UserDataManager::Instance().SetUserHeadId(*head);
         Toast(Format("用户头像已切换为{0}", *head));
       }},
      {"触发跨天", true, [](auto&, auto&) { TriggerCrossDayForDebug(); }},
      {"评价页", true,
       [](auto&, auto&) {
         if (auto* rate = LogicManager::Find<RateUsUILogic>()) rate->OpenUI(nullptr);
       }},
      {"年龄调查弹窗", true,
       [](auto&, auto&) {
         if (auto* survey = LogicManager::Find<AgeSurveyUILogic>()) survey->OpenUIForDebug();
       }},
      {"打开红色遮罩", false,
       [](auto&, auto&) {
         UserDataManager::Instance().SetIsShowViewTouchMask(true);
         ToastUILogic::ShowMsg("打开屏蔽遮罩", false);
       }},
      {"关闭红色遮罩", false,
       [](auto&, auto&) { UserDataManager::Instance().SetIsShowViewTouchMask(false); }},
  };
  if (HotUpdateRuntime::CanClearDownloadedContentForTesting()) {
    // Position 2 puts this entry directly behind the one that wipes the save: overlay is 0, the
    // wipe is 1. The offset counts from the list above, so reordering its first entries moves this
    // one to a different neighbour.
    items.insert(items.begin() + 2, Item{"清除热更缓存并退出", true, [](auto&, auto&) {
                                           HotUpdateRuntime::ClearDownloadedContentAndQuitForTesting();
                                         }});
  }
  return items;
}

void DebugUILogic::DebugCommonPage::CreateExtraItemsAfterMethods(DebugUICanvasView& view) {
  // The position is read from the loader when the switch is created, and changes go through its
  // setter instead of a flag, so the loader stays the one holder of this state.
  m_ToggleObjects.Create(view, RemoteInspectorLoaderBase::InspectorName,
                         RemoteInspectorLoaderBase::GetIsInspectorVisible(),
                         [](bool on) { RemoteInspectorLoaderBase::SetInspectorVisible(on); });
}

std::vector<Item> DebugUILogic::DebugVibratePage::CreateDebugMethodItems(DebugUILogic& logic) {
  // The three entries pass both arguments on as raw text; parsing and feedback are left to the
  // methods of the logic object. The pointer is captured under the same lifetime rule as on the
  // ads page.
  DebugUILogic* self = &logic;
  return {
      {"播放震动", false,
       [self](const std::string& a, const std::string& b) { self->PlayVibrateForDebug(a, b); }},
      {"应用到吃小球震动", false,
       [self](const std::string& a, const std::string& b) { self->ApplyConsumeDropVibrateForDebug(a, b); }},
      {"应用到拖块震动", false,
       [self](const std::string& a, const std::string& b) { self->ApplyDragDropVibrateForDebug(a, b); }},
  };
}

}  // namespace purlwick
