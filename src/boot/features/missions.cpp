// The daily missions and achievements: their panels, progress reports from every layer, the services they ask
// of the screens, what they note as a level's play begins, and their rows in the win's result steps, both win
// screens and home. Their save files and logics are rows of boot's tables of managers and logics.

#include "boot/features/missions.h"

#include "boot/registry.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/game_event.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/missions/model/achievement_data_manager.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "features/missions/model/mission_hooks.h"
#include "features/missions/ui/achievement_logic.h"
#include "features/missions/ui/achievement_view.h"
#include "features/missions/ui/daily_mission_view.h"
#include "features/missions/ui/mission_popups.h"
#include "features/missions/ui/mission_rewards_logic.h"
#include "features/missions/ui/mission_view_hooks.h"
#include "features/missions/ui/missions_entrance.h"
#include "features/missions/ui/settlement_mission_item.h"
#include "framework/core/logic_manager.h"
#include "framework/core/message_manager.h"
#include "home/rewards/fly_coin_controller.h"
#include "home/rewards/rewards_logic.h"
#include "home/screen/home_logic.h"
#include "home/screen/home_rows.h"
#include "home/screen/home_ui_runtime.h"
#include "platform/shop/shop_data_manager.h"
#include "player/message_ids.h"
#include "player/mission_progress.h"
#include "player/panel_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/page/tracking/attempt_stats.h"
#include "settlement/level_complete_logic.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick::features::missions {

// Adds one win to the achievements' record. With no manager, or one whose save is not yet bound,
// the win is left out of the record and nothing here retries it.
void RecordAchievements(WonLevel& win) {
  AchievementDataManager* achievements = AchievementDataManager::InstanceOrNull();
  if (!achievements || !achievements->IsBound()) return;
  const int saved_level = UserLevelDataModelManager::CurrentLevelOrFirst();
  // Difficulty and the element guide are looked up by main-line level number, so any other win
  // passes 0 and false without a lookup that its own number could match by chance.
  const int difficulty = win.main_line ? PurlwickAssetUtility::GetLevelDifficulty(win.level) : 0;
  const bool element_guide = win.main_line && PurlwickAssetUtility::IsMainLineElementLevelJson(win.level);
  achievements->CheckActive();
  achievements->RecordActiveDay();
  // A negative cat count is recorded as 0. The last argument tells a win at or past the saved
  // level from a replay: with 12 saved, main-line level 12 gives true and level 9 gives false,
  // while a win off the main line gives false whatever its number.
  achievements->RecordLevelCompleted(win.main_line, win.level, std::max(0, win.stats.rescued_cats),
                                     win.elapsed_seconds, difficulty, element_guide,
                                     win.main_line && win.level >= saved_level);
}

void ReportWinToMissions(WonLevel& win) {
  auto* missions = LogicManager::Find<DailyMissionUILogic>();
  if (!missions) return;
  // Designated initializers must keep the order in which the struct declares its fields, so a new
  // counter goes in at its declared place.
  CompleteLevelConfig counters{.UseMagCount = win.stats.magnets_used,
                               .UseClawCount = win.stats.claws_used,
                               .UseShrUsedCount = win.stats.shrinkers_used,
                               .UseLightCount = win.stats.lights_used,
                               .ElapsedSeconds = win.elapsed_seconds,
                               .TimeNoBooster = win.time_no_booster};
  // The board's own counts are added to the same counters. A win without a first board still
  // reports, with the play statistics alone.
  if (const std::optional<MvpLevelConfig> level = win.first_board()) {
    LevelCompleteUILogic::FillCompleteLevelConfig(*level, counters);
  }
  missions->OnGameComplete(counters);
}

namespace {

// Each hook looks up its manager or logic when it is called, not here, so the hooks can be
// installed before those exist and keep no pointer that could outlive them.
void ConnectServices() {
  MissionHooks& hooks = MissionHooks::Current();
  hooks.is_home_open = [] { return HomeUIRuntime::IsOpen(); };
  // The missions load before the journey: until its record is bound they judge by the level alone.
  hooks.is_journey_unlocked = []() -> std::optional<bool> {
    // The answer has three states: no value means not known yet, false means known and closed.
    // Callers must keep the two apart, as treating no value as false would skip the judgement by
    // level.
    JourneyDataManager* journey = JourneyDataManager::InstanceOrNull();
    if (!journey || !journey->IsBound()) return std::nullopt;
    return JourneyDataManager::IsAbOpen() && journey->IsLevelUnlock();
  };
  // False while the bar has no Light, as the booster config judges it.
  hooks.is_light_booster_unlocked = [] {
    return PurlwickToolConfig::IsUnlocked(PurlwickToolKind::Light,
                                          PurlwickToolConfig::GetToolUnlockProgressLevelOneBased());
  };
  // Unlike the journey's answer this has no unknown state: a shop that is missing or not yet bound
  // counts as locked.
  hooks.is_shop_unlocked = [] {
    const ShopDataManager* shop = ShopDataManager::InstanceOrNull();
    return shop && shop->IsBound() && shop->IsShopUnlock();
  };
  hooks.open_lucky_spin = [] {
    // HasInstance is asked first so that Instance is reached only when a manager exists. The
    // result tells the caller whether the dialog was asked to open; an absent or idle event gives
    // false.
    GameEvent* spin = ActivityManager::HasInstance()
                          ? ActivityManager::Instance().GetGameEvent<GameEvent>(ActivityIds::LuckySpin)
                          : nullptr;
    if (!spin || !spin->IsRunning()) return false;
    spin->OpenDlg();
    return true;
  };
  // Nothing is returned, so a caller cannot learn that no rewards logic was there to show the
  // rewards.
  hooks.present_rewards = [](const std::vector<int>& ids, const std::vector<int>& counts, Vec2 start) {
    if (auto* rewards = LogicManager::Find<RewardsUILogic>()) {
      rewards->OpenUI(ids, counts, start, RewardUIType::Normal, nullptr, true, false, nullptr, true);
    }
  };
  hooks.present_mission_rewards = [](const std::vector<int>& chests, Vec2 start, MissionHooks::Action done) {
    auto* pages = LogicManager::Find<MissionRewardsUILogic>();
    // Without the logic the test stops before Open, so the result is false and done is dropped
    // uncalled. A caller that gets false has to carry on by itself.
    return pages && pages->Open(chests, start, std::move(done));
  };
  hooks.is_entrance_guide_showing = [] { return DailyMissionGuide::IsShowing(); };
  hooks.is_entrance_target_active = [] { return MissionsEntrance::IsTargetActive(); };
  hooks.show_entrance_guide = [](MissionHooks::Action clicked, MissionHooks::Action unavailable) {
    // The target is fetched as the guide is shown, so it is the entrance of that moment and not
    // one kept from when the hook was set.
    DailyMissionGuide::Show(MissionsEntrance::Target(), std::move(clicked), std::move(unavailable));
  };

  MissionViewHooks& views = MissionViewHooks::Current();
  views.fly_points = [](Vec2 start, Vec2 end, int count, Owner owner, std::shared_ptr<AssetScope> scope,
                        std::function<void()> on_first_arrival) {
    // The controller takes its arguments in another order than the hook, with the callback before
    // the owner and the scope. The owner given here is the one to pass to stop_flights later.
    FlyCoinController::Instance().PlayFlyMissionRewardProgress(
        start, end, count, nullptr, std::move(on_first_arrival), owner, std::move(scope));
  };
  views.stop_flights = [](Owner owner) {
    // With no controller nothing can be in flight, so there is nothing to stop.
    if (FlyCoinController* flights = FlyCoinController::InstanceOrNull()) flights->KillFlyCoin(owner);
  };
}

void RegisterViews(GameRegistry& game) {
  using Panels = UIStringConfig;
  // One view class serves both main panels, under two names and two layouts, so a change to it has
  // to suit both.
  game.AddPanel<DailyMissionUIView>(Panels::MISSIONS_MAIN, ELayers::NOTICE, "DailyMissions", "MissIonsMain");
  game.AddPanel<DailyMissionUIView>(Panels::MISSIONS_MAIN_NEW, ELayers::NOTICE, "DailyMissions",
                                    "MissIonsMainNew");
  game.AddPanel<DailyMissionGuide>(Panels::MISSIONS_GUIDE, ELayers::NOTICE, "DailyMissions", "MissionsGuide");
  game.AddPanel<DailyMissionHelpUIView>(Panels::MISSIONS_HELP, ELayers::NOTICE, "DailyMissions",
                                        "MissionsHelp");
  game.AddPanel<DailyMissionPaperUIView>(Panels::MISSIONS_PAPER, ELayers::NOTICE, "DailyMissions",
                                         "Missionspaper");
  game.AddPanel<AchievementUIView>(Panels::ACHIEVEMENT, ELayers::NOTICE, "Achievement", "Achievement");

  // A new day seen from home replaces a finished set first, and the button follows every change.
  game.AddStarted([] {
    // Subscribing waits for the started step because it needs both the logic, which owns the two
    // subscriptions, and the message manager. If either is absent, neither message refreshes the
    // button.
    auto* logic = LogicManager::Find<DailyMissionUILogic>();
    if (!logic || !MessageManager::HasInstance()) return;
    // Captures nothing and finds home's logic anew on each message, so both handlers can hold a
    // copy, and a message that comes without home's logic does nothing.
    const auto refresh_entrance = [] {
      if (auto* home_logic = LogicManager::Find<HomeUILogic>())
        home_logic->RefreshEntrance(MissionsEntrance::NodeName);
    };
    MessageManager& messages = MessageManager::Instance();
    messages.RegisterMessage(MessageIdConfig::CROSS_DAY, logic, [refresh_entrance] {
      DailyMissionDataManager* missions = DailyMissionDataManager::InstanceOrNull();
      // Only the set's replacement depends on home being open; the entrance refresh below runs on
      // every day change.
      if (missions && missions->IsBound() && HomeUIRuntime::IsOpen()) missions->TryRefreshDailyMission();
      refresh_entrance();
    });
    messages.RegisterMessage(MessageIdConfig::ON_DAILY_MISSION_PROGRESS_UPDATE, logic, refresh_entrance);
  });
}

}  // namespace

void Register(GameRegistry& game) {
  // A report that comes while the logic is absent is dropped, not kept for later.
  MissionReports::Current().add_progress = [](MissionType type, int amount, MissionArgs args) {
    if (auto* missions = LogicManager::Find<DailyMissionUILogic>())
      missions->AddMissionProgress(type, amount, args);
  };
  ConnectServices();
  RegisterViews(game);
  game.AddStopped([] {
    // Assigning an empty value resets a whole table at once, so a hook added to ConnectServices
    // needs no clearing line of its own.
    MissionReports::Current() = {};
    MissionHooks::Current() = {};
    MissionViewHooks::Current() = {};
  });
}

// ---- Its rows

// The level-ups come first of what the win screen presents once the result's clip has played.
void LevelUpsOnWinScreen(const WinScreenFacts&, std::function<void()> done) {
  auto* achievements = LogicManager::Find<AchievementUILogic>();
  // The flow goes on only when done runs, so every path must call it or hand it on. Here it runs
  // at once, since no level-ups can be shown.
  if (!achievements) return done();
  achievements->RunBeforeSettlement(std::move(done));
}

void LevelUpsOnJourneyWin(const JourneyCompleteFacts&, std::function<void()> done) {
  auto* achievements = LogicManager::Find<AchievementUILogic>();
  if (!achievements) return done();
  achievements->RunBeforeSettlement(std::move(done));
}

// As the result comes on screen, before its clip: the mission row is filled, still hidden, for its tip.
void RefreshWinScreenItem(const WinScreenFacts& screen) {
  // No item means there is no row to fill, and the result goes on without one.
  if (LevelCompleteMissionItem* item = LevelCompleteMissionItem::AttachTo(screen.screen))
    item->RefreshDailyMissionItem();
}

void QueueTip(const WinScreenFacts& screen) {
  // Finds the item from the screen again, so no pointer has to be kept between the refresh and
  // this later step.
  if (LevelCompleteMissionItem* item = LevelCompleteMissionItem::AttachTo(screen.screen))
    item->EnqueueDailyMissionSettlementTipTask();
}

// The win that opens the missions leads home, where their guide waits.
WinScreenDetour UnlockContinue() {
  // The due part only reads, so it can be asked repeatedly without using up the detour; the
  // pending state is consumed in take alone. No value leaves the win screen its usual way on.
  return {.due = []() -> std::optional<std::string> {
            const DailyMissionDataManager* missions = DailyMissionDataManager::InstanceOrNull();
            if (!missions || !missions->IsBound() || !missions->ShouldShowUnlockContinueOnSettlement())
              return std::nullopt;
            return "act_collect_btn";
          },
          .take =
              [] {
                if (DailyMissionDataManager* missions = DailyMissionDataManager::InstanceOrNull())
                  missions->ConsumeUnlockContinuePending();
              }};
}

void QueueAchievementsOnHome(const HomeFacts&) {
  if (auto* achievements = LogicManager::Find<AchievementUILogic>()) achievements->EnqueueHomeTask();
}

// Which missions were done before a level began, so that its win screen offers only those it completed.
void OnGameplayStarted(bool fresh) {
  // Has to run before the same level's win is reported, or the missions have no earlier state to
  // compare that win with.
  if (auto* missions = LogicManager::Find<DailyMissionUILogic>()) missions->OnLevelGameplayStarted(fresh);
}

}  // namespace purlwick::features::missions
