/*
 * Joins the layers at run time: the lower ones declare hook structs with empty slots, and the
 * functions here fill them with calls into the classes above, which the lower code then need not
 * include. The lambdas look up their target when called, not when connected, because logics, pages
 * and saves come later and may be gone again. ConnectLayers fills the hooks, then the flows and
 * the registry. DisconnectLayers starts with the registry and ends with the hooks. ResetScreens
 * clears run state that is kept outside the screens.
 */
#include "boot/wiring.h"

#include "app/components.h"
#include "app/flow/main_game_base.h"
#include "app/flow/scene_singletons.h"
#include "app/loading/builtin_ui_component.h"
#include "app/loading/loading_state.h"
#include "app/popups/push_pop.h"
#include "app/popups/toast.h"
#include "base/scheduler.h"
#include "boot/flows.h"
#include "boot/registry.h"
#include "framework/core/hooks.h"
#include "framework/ui/components.h"
#include "framework/ui/ugui_manager.h"
#include "home/ads/ad_break_notice.h"
#include "home/ads/extra_intro.h"
#include "home/ads/video_loading.h"
#include "home/popups/settings.h"
#include "home/rewards/reward_float.h"
#include "home/rewards/rewards_logic.h"
#include "platform/hooks.h"
#include "platform/lower_layers.h"
#include "player/hooks.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_settings_data_manager.h"
#include "puzzle/hud/board_services.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/levels/hooks.h"
#include "puzzle/page/flow/speed_up.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/view/binder/board_hooks.h"
#include "puzzle/view/effects/color_complete_presenter.h"
#include "puzzle/view/elements/components.h"
#include "puzzle/view/required_asset_loader.h"
#include "resource/resource_hooks.h"
#include "settlement/introductions/obstacle_introduction.h"
#include "settlement/start/start_text.h"
#include "settlement/start/start_tips_logic.h"

namespace purlwick {
namespace {

using Levels = UserLevelDataModelManager;

void ConnectInputBlocker() {
  // Without the built-in UI nothing is blocked (request 0), and whoever asked goes on regardless.
  FrameworkHooks::Current().input_blocker.acquire = [](float alpha, const std::string& reason) {
    const GameManager* game = GameManager::InstanceOrNull();
    return game && game->BuiltinUI ? game->BuiltinUI->AcquireGlobalInputBlocker(alpha, reason) : 0;
  };
  FrameworkHooks::Current().input_blocker.release = [](int request) {
    // Requests are also given back at shutdown, when the blocker may have gone first.
    const GameManager* game = GameManager::InstanceOrNull();
    if (game && game->BuiltinUI) game->BuiltinUI->ReleaseGlobalInputBlocker(request);
  };
}

// The toast opens with the first screen, and a word during the loading page would go unseen.
Task<> TellProgressNotSaved() {
  // The flag turns true once loading has closed, so a failure reported during start-up is held
  // back until then.
  co_await WaitUntil([] { return StartupFlags::Current().IsLoadingClose; });
  ToastUILogic::ShowMsg("common_progress_not_saved");
}

void ConnectReminders() {
  FrameworkHooks::Push& push = FrameworkHooks::Current().push;
  push.level_id = [] { return Levels::Instance().GetLevelId(); };
  // The record may be absent when a reminder is considered, so this and the next reader answer
  // false and 0 then. A day of 0 thus also stands for no record.
  push.was_intro_shown = [] {
    return Levels::RecordOrNull() && Levels::RecordOrNull()->PurlwickShownPushPermissionIntroPop;
  };
  push.first_schedule_day = [] {
    return Levels::RecordOrNull() ? Levels::RecordOrNull()->PushInitialScheduleDayTimestamp : 0;
  };
  push.save_first_schedule_day = [](int64_t day) {
    if (LevelData* record = Levels::RecordOrNull()) record->PushInitialScheduleDayTimestamp = day;
    Levels::Instance().SaveData();
  };
}

void ConnectMigrations() {
  FrameworkHooks::Migrations& migrations = FrameworkHooks::Current().migrations;
  migrations.reset_error_level = [] { Levels::Instance().ResetErrorLevel(); };
  migrations.reset_error_level_for_190 = [] { Levels::Instance().ResetErrorLevelForVersion190(); };
  // An empty optional tells the caller that there is no record at all, which an index of 0 could
  // not.
  migrations.level_record = []() -> std::optional<FrameworkHooks::Migrations::LevelRecord> {
    const LevelData* record = Levels::RecordOrNull();
    if (!record) return std::nullopt;
    // The outer braces build the optional and the inner ones the LevelRecord: first the saved
    // level index, then the progress config level.
    return {{SavedLevelIndex(*record), record->PurlwickSavedProgressConfigLevel}};
  };
  migrations.clear_saved_board = [] {
    Levels& levels = Levels::Instance();
    // The record is dereferenced unchecked, so this may be called only once the level data is
    // there; level_record is the hook that can tell.
    ClearSavedAttempt(*levels.LevelData());
    levels.SaveData();
  };
  // Static functions that need no instance, so they are bound directly without a lookup.
  migrations.is_element_level_start = PurlwickAssetUtility::IsElementLevelStart;
  migrations.level_config_id = PurlwickAssetUtility::GetLevelConfigId;
}

// The HUD reaches the level page through its slices, and the page and the HUD reach the screens above them.
void ConnectBoardUpward() {
  HudHooks& hud = HudHooks::Current();
  // This slot and the next two return the same controller, each as a different interface, so the
  // HUD sees only the part it needs. The return type is written out to convert the pointer to that
  // interface. Without a level page all three give null.
  hud.boosters = []() -> LevelBoosterReports* { return MvpGamePageController::InstanceOrNull(); };
  hud.event_guides = []() -> BoardEventGuides* { return MvpGamePageController::InstanceOrNull(); };
  hud.level = []() -> LevelHudReports* { return MvpGamePageController::InstanceOrNull(); };
  hud.open_settings = [] {
    if (auto* settings = LogicManager::Find<SettingsUILogic>()) settings->OpenUI(SettingsPopupSource::Game);
  };
  hud.start_text = start_text::Choose;
  hud.start_tips_released = [] {
    if (auto* start_tips = LogicManager::Find<StartTipsUILogic>()) start_tips->ReleasePresentations();
  };
}

void ConnectScreens() {
  // ObstacleUILogic is made for each level game and absent elsewhere. The answer is then nullopt,
  // the same as when no obstacle is left to show.
  LevelHooks::Current().first_unshown_obstacle = [](const MvpLevelRuntime& runtime) {
    const auto* logic = LogicManager::Find<ObstacleUILogic>();
    return logic ? logic->TryGetFirstUnshownObstacle(&runtime) : std::nullopt;
  };
  ConnectHudToBoard();
  ConnectBoardUpward();
  LevelHooks::Current().is_journey_play = [] {
    return MainGameBase::CurrentPlayType() == GamePlayType::Journey;
  };

  PlatformHooks& platform = PlatformHooks::Current();
  platform.level_page = MvpGamePageController::InstanceOrNull;
  platform.show_toast = [](std::string_view term) { ToastUILogic::ShowMsg(term); };
  platform.is_panel_open = [](const std::string& name) { return UGUIManager::Instance().IsUIOpen(name); };
}

// The presentation of rewards, and the screens around an ad.
void ConnectRewardsAndAds() {
  PushPopUILogic::present_rewards = [](std::vector<int> items, std::vector<int> counts,
                                       PushPopUILogic::Action on_claimed) {
    auto* rewards = LogicManager::Find<RewardsUILogic>();
    // Without the rewards logic nothing can be claimed on screen, so the callback runs at once.
    // Otherwise whoever waits for the claim would never go on.
    if (!rewards) {
      if (on_claimed) on_claimed();
      return;
    }
    rewards->OpenUI(std::move(items), std::move(counts), {}, RewardUIType::Normal, nullptr, true, false,
                    std::move(on_claimed));
  };

  PlatformHooks& platform = PlatformHooks::Current();
  platform.open_ad_break_notice = [](PlatformHooks::Action on_closed) {
    auto* notice = LogicManager::Find<AdvertisementPopUILogic>();
    // The same rule as for the rewards: on_closed runs even if there is no notice, so the steps
    // after it are not stuck.
    if (!notice) {
      if (on_closed) on_closed();
      return;
    }
    notice->OpenUI(std::move(on_closed));
  };
  platform.show_video_loading = [] {
    if (auto* overlay = LogicManager::Find<AdVideoUILogic>()) overlay->ShowVideoLoading();
  };
  platform.close_video_loading = [] {
    if (auto* overlay = LogicManager::Find<AdVideoUILogic>()) overlay->CloseVideoLoading();
  };
  // Unlike the two above, this calls neither callback when the logic is missing. It returns false,
  // and the caller has to carry on by itself.
  platform.open_bonus_intro = [](PlatformHooks::Action on_closed, PlatformHooks::Action on_abandoned) {
    auto* intro = LogicManager::Find<ExtraUILogic>();
    return intro && intro->OpenUI(std::move(on_closed), std::move(on_abandoned));
  };
  platform.fly_bonus_item = [](const BonusFlight& flight) {
    RewardFloatAnimationConfig config;
    config.StartPos = flight.start;
    // Start and end get the same scale, so the item keeps its size throughout the flight.
    config.StartScale = config.EndScale = flight.scale;
    config.Delay = flight.delay;
    config.ShowExtraBadge = true;
    RewardFloats::FlyReward(flight.item_id, flight.count, std::move(config));
  };
}

}  // namespace

void RegisterGameComponents() {
  RegisterFrameworkComponents();
  RegisterAppComponents();
  RegisterBoardElementComponents();
  RegisterBoardEffectComponents();
}

void ConnectLayers() {
  ConnectPlatformToLowerLayers();
  ConnectInputBlocker();
  ConnectReminders();
  ConnectMigrations();
  // The hook does not wait for the message. The routine belongs to no screen, so the change from
  // the loading page to the first screen does not end it.
  FrameworkHooks::Current().progress_not_saved = [] {
    StartRoutine(Owner::Forever(), TellProgressNotSaved());
  };
  FrameworkHooks::Current().vibration.is_enabled = [] {
    // Until the settings are bound to their save the answer is false, and GetVibrateState is not
    // called.
    return UserSettingsDataManager::Instance().IsBound() &&
           UserSettingsDataManager::Instance().GetVibrateState();
  };
  ConnectScreens();
  ConnectRewardsAndAds();
  FillFlows();
  // Comes last because features plug hooks of their own while registering: run earlier, a slot
  // they fill could be overwritten by the assignments above.
  FillRegistry();
}

void DisconnectLayers() {
  // Goes first so that the stop callbacks run while the flows and hooks are still in place.
  EmptyRegistry();
  EmptyFlows();
  FrameworkHooks::Current() = {};
  ResourceHooks::Current() = {};
  PlayerHooks::Current() = {};
  LevelHooks::Current() = {};
  HudHooks::Current() = {};
  BoardHooks::Current() = {};
  // A static member and not part of a hook struct, so resetting the structs does not reach it.
  PushPopUILogic::present_rewards = nullptr;
  PlatformHooks::Current() = {};
}

void ResetScreens() {
  // These flags outlive the screens: left alone, IsLoadingClose would still be true for the next
  // run in the same process.
  StartupFlags::Current() = {};
  LoadingState::Current() = {};
  SettlementAnimSpeedUp::End();
  PurlwickRequiredAssetLoader::Reset();
  MvpGamePageController::ResetRunState();
}

}  // namespace purlwick
