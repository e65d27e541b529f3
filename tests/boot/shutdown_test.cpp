// What the game plugs in at start-up is unplugged when it goes: a second game in the same process (the tests
// make many, the driver's relaunch one) starts from the same empty state as the first.
#include <gtest/gtest.h>

#include <typeinfo>

#include "app/popups/push_pop.h"
#include "boot/registry.h"
#include "drive/driver.h"
#include "engine/audio/audio.h"
#include "engine/scene/screen.h"
#include "engine/storage/device.h"
#include "engine/text/localization.h"
#include "features/activities/model/activity_hooks.h"
#include "features/events/collect/model/collect_hooks.h"
#include "features/events/cup/model/cup_hooks.h"
#include "features/events/race/model/race_hooks.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/missions/model/mission_hooks.h"
#include "features/missions/ui/mission_view_hooks.h"
#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/pinata_logic.h"
#include "features/shop/model/shop_catalogue.h"
#include "framework/core/hooks.h"
#include "framework/core/logic_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "home/popups/settings.h"
#include "home/screen/home_resource_entries.h"
#include "home/screen/home_rows.h"
#include "platform/hooks.h"
#include "platform/sdk/zu_ad.h"
#include "player/hooks.h"
#include "player/mission_progress.h"
#include "puzzle/hud/event_widgets.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/levels/hooks.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/view/binder/board_hooks.h"
#include "resource/resource_hooks.h"
#include "settlement/win/win_screen_rows.h"
#include "support/paths.h"

namespace purlwick {
namespace {

// The names of what is still plugged in. A hook is unplugged when it holds what a fresh one holds: nothing,
// or the same default.
class Plugged {
 public:
  template <class F>
  void Hook(const char* name, const std::function<F>& hook, const std::function<F>& fresh) {
    if (hook.target_type() != fresh.target_type()) names.push_back(name);
  }
  void Check(const char* name, bool empty) {
    if (!empty) names.push_back(name);
  }
  template <class Row>
  void Rows(const char* name, const FlowRows<Row>& rows) {
    Check(name, rows.empty());
  }

  std::vector<std::string> names;
};

#define PURLWICK_HOOK(Struct, member) \
  plugged.Hook(#Struct "::" #member, Struct::Current().member, Struct().member)
#define PURLWICK_ROWS(Struct, member) plugged.Rows(#Struct "::" #member, Struct::Current().member)

std::vector<std::string> StillPlugged() {
  Plugged plugged;
  PURLWICK_ROWS(WinRows, result_steps);
  PURLWICK_ROWS(WinRows, settlements);
  PURLWICK_ROWS(LevelEntryRows, tasks);
  PURLWICK_ROWS(LevelEntryRows, dropped);
  PURLWICK_ROWS(SettlementPopupRows, opened);
  PURLWICK_ROWS(SettlementPopupRows, before_settlement);
  PURLWICK_ROWS(SettlementPopupRows, on_result);
  PURLWICK_ROWS(SettlementPopupRows, popups);
  PURLWICK_ROWS(SettlementPopupRows, tips);
  PURLWICK_ROWS(SettlementPopupRows, detours);
  PURLWICK_ROWS(SettlementPopupRows, leaving);
  plugged.Check("SettlementPopupRows::holding_panels", SettlementPopupRows::Current().holding_panels.empty());
  PURLWICK_HOOK(SettlementPopupRows, is_pinata_level);
  PURLWICK_HOOK(SettlementPopupRows, closing);
  PURLWICK_ROWS(JourneyCompleteRows, before_settlement);
  PURLWICK_ROWS(JourneyCompleteRows, tasks);
  PURLWICK_ROWS(JourneyCompleteRows, leaving);
  PURLWICK_HOOK(JourneyCompleteRows, collect_item);
  PURLWICK_HOOK(JourneyCompleteRows, is_pinata_level);
  PURLWICK_ROWS(HomeRows, popups);
  PURLWICK_ROWS(HomeRows, opened);
  PURLWICK_ROWS(HomeRows, child_nodes);
  PURLWICK_ROWS(HomeRows, entrances);
  PURLWICK_HOOK(HomeRows, open_shop);
  PURLWICK_HOOK(HomeRows, is_pinata_level);
  PURLWICK_HOOK(HomeRows, enter_journey_level);
  PURLWICK_HOOK(HomeRows, covers_home);

  const GameRegistry& game = GameRegistry::Current();
  plugged.Check("GameRegistry::data_managers", game.data_managers.empty());
  plugged.Check("GameRegistry::logics", game.logics.empty());
  plugged.Check("GameRegistry::level_game_logics", game.level_game_logics.empty());
  plugged.Check("GameRegistry::panels", game.panels.empty());
  plugged.Check("GameRegistry::started", game.started.empty());
  plugged.Check("GameRegistry::stopped", game.stopped.empty());

  PURLWICK_HOOK(PageHooks, has_win_screen);
  PURLWICK_HOOK(PageHooks, open_win_screen);
  PURLWICK_HOOK(PageHooks, win_text_id);
  PURLWICK_HOOK(PageHooks, main_line_entry_presentation);
  PURLWICK_HOOK(PageHooks, can_float_rewards);
  PURLWICK_HOOK(PageHooks, float_reward);
  PURLWICK_HOOK(PageHooks, collect_initialize_level);
  PURLWICK_HOOK(PageHooks, collect_try_add_consumed);
  PURLWICK_HOOK(PageHooks, collect_play_fly);
  PURLWICK_HOOK(PageHooks, collect_forget_last_settlement);
  PURLWICK_HOOK(PageHooks, prepare_board);
  PURLWICK_HOOK(PageHooks, cup_prepare_board);
  PURLWICK_HOOK(PageHooks, page_created);
  PURLWICK_HOOK(PageHooks, gameplay_started);
  PURLWICK_HOOK(PageHooks, journey_level_file);
  PURLWICK_HOOK(PageHooks, journey_holds_back_bonus);
  PURLWICK_HOOK(PageHooks, journey_waits_for_tip);
  PURLWICK_HOOK(PageHooks, journey_halfway_shown);
  PURLWICK_HOOK(PageHooks, journey_mark_halfway_shown);
  PURLWICK_HOOK(PageHooks, journey_restarted);
  PURLWICK_HOOK(PageHooks, open_journey_win);
  PURLWICK_HOOK(PlatformHooks, show_toast);
  PURLWICK_HOOK(PlatformHooks, open_ad_break_notice);
  PURLWICK_HOOK(PlatformHooks, show_video_loading);
  PURLWICK_HOOK(PlatformHooks, close_video_loading);
  PURLWICK_HOOK(PlatformHooks, open_bonus_intro);
  PURLWICK_HOOK(PlatformHooks, fly_bonus_item);
  PURLWICK_HOOK(PlatformHooks, is_panel_open);
  PURLWICK_HOOK(PlatformHooks, level_page);
  PURLWICK_HOOK(PlatformHooks, finished_daily_challenges);
  PURLWICK_HOOK(PlatformHooks, enter_from_retention);
  PURLWICK_HOOK(PlatformHooks, enter_from_feedback);
  PURLWICK_HOOK(ActivityHooks, isPanelOpen);
  PURLWICK_HOOK(ActivityHooks, showPanel);
  PURLWICK_HOOK(ActivityHooks, canOpenFeature);
  PURLWICK_HOOK(ActivityHooks, prepareFeature);
  PURLWICK_HOOK(ActivityHooks, refreshHomeDailyGift);
  PURLWICK_HOOK(ActivityHooks, refreshHomeLuckySpin);
  PURLWICK_HOOK(CollectHooks, isPanelOpen);
  PURLWICK_HOOK(CollectHooks, showPanel);
  PURLWICK_HOOK(CollectHooks, closePanel);
  PURLWICK_HOOK(CollectHooks, canOpenFeature);
  PURLWICK_HOOK(CollectHooks, prepareFeature);
  PURLWICK_HOOK(CollectHooks, hasBoosterIntroPending);
  PURLWICK_HOOK(CollectHooks, hasObstacleIntroPending);
  PURLWICK_HOOK(CollectHooks, flyChipToBar);
  PURLWICK_HOOK(CollectHooks, showGuideTip);
  PURLWICK_HOOK(CollectHooks, refreshDebugChipInfo);
  PURLWICK_HOOK(CollectHooks, playChipTopBar);
  PURLWICK_HOOK(CupHooks, isPanelOpen);
  PURLWICK_HOOK(CupHooks, showPanel);
  PURLWICK_HOOK(CupHooks, closePanel);
  PURLWICK_HOOK(CupHooks, isHomeOpen);
  PURLWICK_HOOK(CupHooks, isHomeAnimating);
  PURLWICK_HOOK(CupHooks, randomAvatar);
  PURLWICK_HOOK(CupHooks, playerAvatar);
  PURLWICK_HOOK(CupHooks, avatarSprite);
  PURLWICK_HOOK(CupHooks, levelHasCupCats);
  PURLWICK_HOOK(RaceHooks, isPanelOpen);
  PURLWICK_HOOK(RaceHooks, showPanel);
  PURLWICK_HOOK(RaceHooks, closePanel);
  PURLWICK_HOOK(RaceHooks, isHomeOpen);
  PURLWICK_HOOK(RaceHooks, isHomeAnimating);
  PURLWICK_HOOK(RaceHooks, randomAvatar);
  PURLWICK_HOOK(RaceHooks, playerAvatar);
  PURLWICK_HOOK(RaceHooks, avatarSprite);
  PURLWICK_HOOK(MissionHooks, is_journey_unlocked);
  PURLWICK_HOOK(MissionHooks, open_journey);
  PURLWICK_HOOK(MissionHooks, is_light_booster_unlocked);
  PURLWICK_HOOK(MissionHooks, is_shop_unlocked);
  PURLWICK_HOOK(MissionHooks, open_shop_from_mission);
  PURLWICK_HOOK(MissionHooks, open_lucky_spin);
  PURLWICK_HOOK(MissionHooks, is_home_open);
  PURLWICK_HOOK(MissionHooks, is_entrance_guide_showing);
  PURLWICK_HOOK(MissionHooks, is_entrance_target_active);
  PURLWICK_HOOK(MissionHooks, show_entrance_guide);
  PURLWICK_HOOK(MissionHooks, present_mission_rewards);
  PURLWICK_HOOK(MissionHooks, present_rewards);
  PURLWICK_HOOK(MissionViewHooks, fly_points);
  PURLWICK_HOOK(MissionViewHooks, stop_flights);
  PURLWICK_HOOK(MissionReports, add_progress);
  PURLWICK_HOOK(HudEventWidgets, collect_bar);
  PURLWICK_HOOK(HudEventWidgets, cup_chip);
  PURLWICK_HOOK(HudEventWidgets, pinata_basket);
  PURLWICK_HOOK(HudEventWidgets, journey_timer);
  PURLWICK_HOOK(HudHooks, boosters);
  PURLWICK_HOOK(HudHooks, event_guides);
  PURLWICK_HOOK(HudHooks, level);
  PURLWICK_HOOK(HudHooks, open_settings);
  PURLWICK_HOOK(HudHooks, start_text);
  PURLWICK_HOOK(HudHooks, start_tips_released);
  PURLWICK_HOOK(LevelHooks, first_unshown_obstacle);
  PURLWICK_HOOK(LevelHooks, is_journey_play);
  PURLWICK_HOOK(PlayerHooks, report_property_change);
  PURLWICK_HOOK(PlayerHooks, report_transaction);
  PURLWICK_HOOK(PlayerHooks, report_use_prop);
  PURLWICK_HOOK(PlayerHooks, is_ad_showing);
  PURLWICK_HOOK(PlayerHooks, vibration_default_switch);
  PURLWICK_HOOK(BoardHooks, add_lock_regions);
  PURLWICK_HOOK(BoardHooks, create_praise);
  PURLWICK_HOOK(BoardHooks, timeline_parent);
  PURLWICK_HOOK(BoardHooks, tool_level);
  PURLWICK_HOOK(FrameworkHooks, input_blocker.acquire);
  PURLWICK_HOOK(FrameworkHooks, input_blocker.release);
  PURLWICK_HOOK(FrameworkHooks, ui.show_touch_masks);
  PURLWICK_HOOK(FrameworkHooks, ui.push_banner_suppression);
  PURLWICK_HOOK(FrameworkHooks, ui.pop_banner_suppression);
  PURLWICK_HOOK(FrameworkHooks, ui.pre_show_ad);
  PURLWICK_HOOK(FrameworkHooks, device_language);
  PURLWICK_HOOK(FrameworkHooks, progress_not_saved);
  PURLWICK_HOOK(FrameworkHooks, ab.level_group);
  PURLWICK_HOOK(FrameworkHooks, ab.bgm_style);
  PURLWICK_HOOK(FrameworkHooks, ab.add_listener);
  PURLWICK_HOOK(FrameworkHooks, vibration.is_enabled);
  PURLWICK_HOOK(FrameworkHooks, vibration.vibrate);
  plugged.Check("FrameworkHooks::push.service", FrameworkHooks::Current().push.service == nullptr);
  PURLWICK_HOOK(FrameworkHooks, push.app_name);
  PURLWICK_HOOK(FrameworkHooks, push.level_id);
  PURLWICK_HOOK(FrameworkHooks, push.was_intro_shown);
  PURLWICK_HOOK(FrameworkHooks, push.first_schedule_day);
  PURLWICK_HOOK(FrameworkHooks, push.save_first_schedule_day);
  PURLWICK_HOOK(FrameworkHooks, push.report_set);
  PURLWICK_HOOK(FrameworkHooks, push.report_successful);
  PURLWICK_HOOK(FrameworkHooks, push.report_click);
  PURLWICK_HOOK(FrameworkHooks, push.report_failed);
  PURLWICK_HOOK(FrameworkHooks, migrations.reset_error_level);
  PURLWICK_HOOK(FrameworkHooks, migrations.reset_error_level_for_190);
  PURLWICK_HOOK(FrameworkHooks, migrations.level_record);
  PURLWICK_HOOK(FrameworkHooks, migrations.clear_saved_board);
  PURLWICK_HOOK(FrameworkHooks, migrations.is_element_level_start);
  PURLWICK_HOOK(FrameworkHooks, migrations.level_config_id);
  PURLWICK_HOOK(ResourceHooks, tables_loaded);
  PURLWICK_HOOK(ResourceHooks, download_priorities);
  PURLWICK_HOOK(ResourceHooks, track_hot_update_result);

  plugged.Hook("PinataUILogic::Guide().has_guide_target", PinataUILogic::Guide().has_guide_target, {});
  plugged.Hook("PinataUILogic::Guide().show_guide_tip", PinataUILogic::Guide().show_guide_tip, {});
  plugged.Hook("PinataDataManager::Journey().level_id", PinataDataManager::Journey().level_id, {});
  plugged.Hook("PinataDataManager::Journey().level_json_id", PinataDataManager::Journey().level_json_id, {});
  plugged.Hook("ActivityResourcePreparation::ActivityOpen()", ActivityResourcePreparation::ActivityOpen(),
               {});
  plugged.Hook("SettingsUILogic::collecting_quit_guard", SettingsUILogic::collecting_quit_guard, {});
  plugged.Hook("PushPopUILogic::present_rewards", PushPopUILogic::present_rewards, {});
  plugged.Hook("ShopUILogic::AreAllBoostersUnlocked", ShopUILogic::AreAllBoostersUnlocked, {});
  plugged.Hook("PiggyBankUILogic::IsHomeOpen", PiggyBankUILogic::IsHomeOpen, {});

  plugged.Check("LogicManager", !LogicManager::HasInstance());
  plugged.Check("MessageManager", !MessageManager::HasInstance());
  plugged.Check("TaskLinkManager", !TaskLinkManager::HasInstance());
  plugged.Check("GameUIPanelBase::Current()", GameUIPanelBase::Current() == nullptr);
  plugged.Check("MvpGamePageController", MvpGamePageController::InstanceOrNull() == nullptr);

  plugged.Check("ZuAd::OnAdAction()", ZuAd::OnAdAction().Empty());
  plugged.Check("ZuAd::OnAdCalculateAdPrice()", ZuAd::OnAdCalculateAdPrice().Empty());
  plugged.Check("ZuAd::OnGameInEeaChanged()", ZuAd::OnGameInEeaChanged().Empty());
  plugged.Check("Localization::LanguageChanged()", Localization::LanguageChanged().Empty());
  plugged.Check("Localization::TermMissing()", Localization::TermMissing().Empty());
  plugged.Check("Screen::Changed()", Screen::Changed().Empty());
  plugged.Check("Audio::Played()", Audio::Played().Empty());
  plugged.Check("Device::LowMemory()", Device::LowMemory().Empty());
  return plugged.names;
}

// Home, a level won and its win screen: every flow has run, and every feature has been asked.
TEST(ShutdownTest, EverythingTheGamePlugsInIsUnpluggedWhenItGoes) {
  test::TempFolder folder;
  {
    Driver driver{{.host = {.data_folder = folder.Path() / "data"}}};
    driver.Run("level 30\nhome\nplay 1\nwait 1");
    EXPECT_FALSE(WinRows::Current().result_steps.empty());
  }
  EXPECT_EQ(StillPlugged(), std::vector<std::string>{});
}

}  // namespace
}  // namespace purlwick
