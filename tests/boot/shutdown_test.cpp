// What the game plugs in at start-up is unplugged when it goes: a second game in the same process (the tests
// make many, the driver's relaunch one) starts from the same empty state as the first.
#include <gtest/gtest.h>

#include <typeinfo>

#include "app/loading/loading_state.h"
#include "app/popups/push_pop.h"
#include "boot/registry.h"
#include "debug/overlays/idle_timer_debug_display.h"
#include "drive/driver.h"
#include "engine/audio/audio.h"
#include "engine/scene/screen.h"
#include "engine/storage/device.h"
#include "engine/text/localization.h"
#include "features/activities/model/activity_hooks.h"
#include "features/activities/ui/activity_entrances.h"
#include "features/events/collect/model/collect_hooks.h"
#include "features/events/collect/ui/collect_settle_presenter.h"
#include "features/events/cup/model/cup_hooks.h"
#include "features/events/cup/model/cup_ui_logic.h"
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

  std::vector<std::string> names;
};

// A struct of hooks goes back to a fresh one whole, so one hook that the game answers stands for it.
#define PURLWICK_HOOK(Struct, member) \
  plugged.Hook(#Struct "::" #member, Struct::Current().member, Struct().member);
#define PURLWICK_ROWS(Struct, member) plugged.Check(#Struct "::" #member, Struct::Current().member.empty())

std::vector<std::string> StillPlugged() {
  Plugged plugged;
  PURLWICK_ROWS(WinRows, result_steps);
  PURLWICK_ROWS(WinRows, settlements);
  PURLWICK_ROWS(LevelEntryRows, tasks);
  PURLWICK_ROWS(LevelEntryRows, dropped);
  PURLWICK_ROWS(SettlementPopupRows, opened);
  PURLWICK_ROWS(SettlementPopupRows, preparing);
  PURLWICK_ROWS(SettlementPopupRows, detours);
  PURLWICK_ROWS(SettlementPopupRows, on_result);
  PURLWICK_ROWS(SettlementPopupRows, before_settlement);
  PURLWICK_ROWS(SettlementPopupRows, popups);
  PURLWICK_ROWS(SettlementPopupRows, tips);
  PURLWICK_ROWS(SettlementPopupRows, leaving);
  PURLWICK_ROWS(SettlementPopupRows, holding_panels);
  PURLWICK_HOOK(SettlementPopupRows, closing);
  PURLWICK_ROWS(JourneyCompleteRows, before_settlement);
  PURLWICK_ROWS(JourneyCompleteRows, tasks);
  PURLWICK_ROWS(JourneyCompleteRows, leaving);
  PURLWICK_HOOK(JourneyCompleteRows, collect_item);
  PURLWICK_ROWS(HomeRows, popups);
  PURLWICK_ROWS(HomeRows, opened);
  PURLWICK_ROWS(HomeRows, child_nodes);
  PURLWICK_ROWS(HomeRows, entrances);
  PURLWICK_HOOK(HomeRows, open_shop);
  PURLWICK_HOOK(PageHooks, open_win_screen);
  PURLWICK_HOOK(PageHooks, collect_initialize_level);
  PURLWICK_HOOK(HudHooks, boosters);
  PURLWICK_HOOK(BoardHooks, add_lock_regions);
  PURLWICK_HOOK(LevelHooks, is_journey_play);
  PURLWICK_HOOK(PlatformHooks, show_toast);
  PURLWICK_HOOK(PlayerHooks, report_transaction);
  PURLWICK_HOOK(ResourceHooks, tables_loaded);
  PURLWICK_HOOK(FrameworkHooks, progress_not_saved);
  PURLWICK_HOOK(ActivityHooks, refreshHomeDailyGift);
  PURLWICK_HOOK(CollectHooks, flyChipToBar);
  PURLWICK_HOOK(CupHooks, isHomeOpen);
  PURLWICK_HOOK(RaceHooks, isHomeOpen);
  PURLWICK_HOOK(MissionHooks, is_home_open);
  PURLWICK_HOOK(MissionViewHooks, fly_points);
  PURLWICK_HOOK(MissionReports, add_progress);
  // Four features plug one each of the HUD's widgets.
  PURLWICK_HOOK(HudEventWidgets, collect_bar);
  PURLWICK_HOOK(HudEventWidgets, cup_chip);
  PURLWICK_HOOK(HudEventWidgets, pinata_basket);
  PURLWICK_HOOK(HudEventWidgets, journey_timer);

  const GameRegistry& game = GameRegistry::Current();
  plugged.Check("GameRegistry::data_managers", game.data_managers.empty());
  plugged.Check("GameRegistry::logics", game.logics.empty());
  plugged.Check("GameRegistry::level_game_logics", game.level_game_logics.empty());
  plugged.Check("GameRegistry::panels", game.panels.empty());
  plugged.Check("GameRegistry::started", game.started.empty());
  plugged.Check("GameRegistry::stopped", game.stopped.empty());

  plugged.Check("FrameworkHooks::push.service", FrameworkHooks::Current().push.service == nullptr);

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

  plugged.Check("CollectSettlePresenter::IsChipTopBarShowing()",
                !CollectSettlePresenter::IsChipTopBarShowing());
  using ReadOut = PurlwickIdleTimerDebugDisplay;
  plugged.Check(
      "PurlwickIdleTimerDebugDisplay switches",
      !(ReadOut::ShowMotivateCountdown || ReadOut::ShowToolsGuideCountdown ||
        ReadOut::ShowMoveHintCountdown || ReadOut::ShowCollectChipInfo || ReadOut::ShowRVTime ||
        ReadOut::ShowPinataLevel || ReadOut::ShowMapHoleTime || ReadOut::ShowHalfwayPromptProgress));
  plugged.Check("LoadingState::Current().quote_unsaved", !LoadingState::Current().quote_unsaved);
  plugged.Check("activity_entrances::DailyStreakShown()", !activity_entrances::DailyStreakShown());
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

// Home, a level won and its win screen: every flow has run, and every feature has been asked. A debug
// read-out switched on, too: its switches are not saved, so a new run starts with them off.
TEST(ShutdownTest, EverythingTheGamePlugsInIsUnpluggedWhenItGoes) {
  test::TempFolder folder;
  {
    Driver driver{{.host = {.data_folder = folder.Path() / "data"}}};
    PurlwickIdleTimerDebugDisplay::ShowCollectChipInfo = true;
    driver.Run("level 30\nhome\nplay 1\nwait 1");
    EXPECT_FALSE(WinRows::Current().result_steps.empty());
  }
  EXPECT_EQ(StillPlugged(), std::vector<std::string>{});
}

// The cup keeps what it took of a won level for its win screen; the next game, in the same process, starts
// without it.
TEST(ShutdownTest, ASecondGameDoesNotSeeTheFirstOnesCupWin) {
  test::TempFolder folder;
  const auto last_win = [] {
    const auto* cup = LogicManager::Find<FennowCupUILogic>();
    return cup ? std::optional(cup->LastWin()) : std::nullopt;
  };
  const std::filesystem::path data = folder.Path() / "data";
  {
    // The cup opens at level 14; its welcome makes the first list, and the won level has owls.
    Driver driver{{.host = {.data_folder = data}}};
    driver.Run(
        "host {\"notifications\": \"deny\", \"ab\": {\"achievement_exp\": 0, \"colletc_switch_3\": 0}}\n"
        "level 14\nuntil MainUI/Btn_Level\nuntil FennowCupWelcome2\nwait 1\ntap FennowCupWelcome2/BtnClose\n"
        "gone FennowCupWelcome2\nplay 1\n");
    ASSERT_TRUE(last_win());
    EXPECT_EQ(last_win()->chip_type, FennowCupType::Owl);
    EXPECT_GT(last_win()->cats, 0);
  }
  Driver driver{{.host = {.data_folder = data}}};
  driver.Run("until MainUI/Btn_Level\n");
  ASSERT_TRUE(last_win());
  EXPECT_EQ(last_win()->chip_type, FennowCupType::None);
  EXPECT_EQ(last_win()->cats, 0);
  EXPECT_FALSE(last_win()->crowned_before_win);
}

// A game that goes while its loading page is still up leaves the day's quote unwritten, and the page with it;
// the next game has a page and a quote of its own.
TEST(ShutdownTest, ASecondGameDoesNotSeeTheFirstOnesLoadingPage) {
  test::TempFolder folder;
  {
    Driver driver{{.host = {.data_folder = folder.Path() / "data"}}};
    driver.Until("the day's quote", [] { return LoadingState::Current().quote_unsaved; });
    ASSERT_TRUE(LoadingState::Current().page);
  }
  EXPECT_EQ(StillPlugged(), std::vector<std::string>{});
}

}  // namespace
}  // namespace purlwick
