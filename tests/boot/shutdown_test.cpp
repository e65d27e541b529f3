// What the game plugs in at start-up is unplugged when it goes: a second game in the same process (the tests
// make many, the driver's relaunch one) starts from the same empty state as the first.
#include <gtest/gtest.h>

#include <concepts>
#include <tuple>
#include <typeinfo>
#include <utility>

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

// The members of a struct of hooks, walked without a list of them: an aggregate takes as many initializers as
// it has members (none of ours is an array or has a base), and a structured binding of that many names ties
// them.
struct AnyMember {
  template <class T>
  operator T() const;  // Only ever asked whether it converts.
};

template <class T, std::size_t... I>
constexpr bool TakesInitializers(std::index_sequence<I...>) {
  return requires { T{(void(I), AnyMember{})...}; };
}

template <class T, std::size_t N = 0>
constexpr std::size_t MemberCount() {
  if constexpr (TakesInitializers<T>(std::make_index_sequence<N + 1>{}))
    return MemberCount<T, N + 1>();
  else
    return N;
}

#define PURLWICK_TIE(n, ...)                  \
  else if constexpr (MemberCount<T>() == n) { \
    auto& [__VA_ARGS__] = value;              \
    return std::tie(__VA_ARGS__);             \
  }

template <class T>
auto TieMembers(T& value) {
  static_assert(MemberCount<T>() > 0 && MemberCount<T>() <= 24, "too many members to walk");
  if constexpr (false) {
  }
  PURLWICK_TIE(1, m0)
  PURLWICK_TIE(2, m0, m1)
  PURLWICK_TIE(3, m0, m1, m2)
  PURLWICK_TIE(4, m0, m1, m2, m3)
  PURLWICK_TIE(5, m0, m1, m2, m3, m4)
  PURLWICK_TIE(6, m0, m1, m2, m3, m4, m5)
  PURLWICK_TIE(7, m0, m1, m2, m3, m4, m5, m6)
  PURLWICK_TIE(8, m0, m1, m2, m3, m4, m5, m6, m7)
  PURLWICK_TIE(9, m0, m1, m2, m3, m4, m5, m6, m7, m8)
  PURLWICK_TIE(10, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9)
  PURLWICK_TIE(11, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10)
  PURLWICK_TIE(12, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11)
  PURLWICK_TIE(13, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12)
  PURLWICK_TIE(14, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13)
  PURLWICK_TIE(15, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14)
  PURLWICK_TIE(16, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15)
  PURLWICK_TIE(17, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16)
  PURLWICK_TIE(18, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17)
  PURLWICK_TIE(19, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18)
  PURLWICK_TIE(20, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19)
  PURLWICK_TIE(21, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
               m20)
  PURLWICK_TIE(22, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
               m20, m21)
  PURLWICK_TIE(23, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
               m20, m21, m22)
  PURLWICK_TIE(24, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
               m20, m21, m22, m23)
}
#undef PURLWICK_TIE

// The names of what is still plugged in. A hook is unplugged when it holds what a fresh one holds: nothing,
// or the same default; a list, when it holds as many rows as a fresh one.
class Plugged {
 public:
  template <class F>
  void Hook(const std::string& name, const std::function<F>& hook, const std::function<F>& fresh) {
    if (hook.target_type() != fresh.target_type()) names.push_back(name);
  }
  void Check(const std::string& name, bool empty) {
    if (!empty) names.push_back(name);
  }

  // Every member of the struct against a fresh one's, through the structs inside it; a member is named by
  // its place, counted from 0.
  template <class T>
  void Walk(const std::string& name, T& value) {
    T fresh{};
    Members(name, TieMembers(value), TieMembers(fresh), std::make_index_sequence<MemberCount<T>()>{});
  }

  std::vector<std::string> names;

 private:
  template <class Now, class Fresh, std::size_t... I>
  void Members(const std::string& name, const Now& now, const Fresh& fresh, std::index_sequence<I...>) {
    (Member(name + "#" + std::to_string(I), std::get<I>(now), std::get<I>(fresh)), ...);
  }
  template <class M>
  void Member(const std::string& name, M& now, M& fresh) {
    if constexpr (requires { now.target_type(); })
      Hook(name, now, fresh);
    else if constexpr (requires { now.size(); } && !std::same_as<M, std::string>)
      Check(name, now.size() == fresh.size());
    else if constexpr (std::equality_comparable<M>)
      Check(name, now == fresh);
    else
      Walk(name, now);
  }
};

// A struct is walked member by member, so a hook that one registration plugs and its stop forgets is seen
// whichever of the struct's members it is.
#define PURLWICK_HOOKS(Type) plugged.Walk(#Type, Type::Current())

std::vector<std::string> StillPlugged() {
  Plugged plugged;
  PURLWICK_HOOKS(WinRows);
  PURLWICK_HOOKS(LevelEntryRows);
  PURLWICK_HOOKS(SettlementPopupRows);
  PURLWICK_HOOKS(JourneyCompleteRows);
  PURLWICK_HOOKS(HomeRows);
  PURLWICK_HOOKS(PageHooks);
  PURLWICK_HOOKS(HudEventWidgets);
  PURLWICK_HOOKS(HudHooks);
  PURLWICK_HOOKS(BoardHooks);
  PURLWICK_HOOKS(LevelHooks);
  PURLWICK_HOOKS(PlatformHooks);
  PURLWICK_HOOKS(PlayerHooks);
  PURLWICK_HOOKS(ResourceHooks);
  PURLWICK_HOOKS(FrameworkHooks);
  PURLWICK_HOOKS(ActivityHooks);
  PURLWICK_HOOKS(CollectHooks);
  PURLWICK_HOOKS(CupHooks);
  PURLWICK_HOOKS(RaceHooks);
  PURLWICK_HOOKS(MissionHooks);
  PURLWICK_HOOKS(MissionViewHooks);
  PURLWICK_HOOKS(MissionReports);

  const GameRegistry& game = GameRegistry::Current();
  plugged.Check("GameRegistry::data_managers", game.data_managers.empty());
  plugged.Check("GameRegistry::logics", game.logics.empty());
  plugged.Check("GameRegistry::level_game_logics", game.level_game_logics.empty());
  plugged.Check("GameRegistry::panels", game.panels.empty());
  plugged.Check("GameRegistry::started", game.started.empty());
  plugged.Check("GameRegistry::stopped", game.stopped.empty());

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
