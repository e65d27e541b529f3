// The daily missions and achievements: their saved records and logic, progress reports from every layer,
// their rows in the win's result steps, and the services they ask of the screens.

#include "boot/registry.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/game_event.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/missions/model/achievement_data_manager.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "features/missions/model/mission_hooks.h"
#include "framework/core/logic_manager.h"
#include "home/rewards/rewards_logic.h"
#include "home/screen/home_ui_runtime.h"
#include "platform/shop/shop_data_manager.h"
#include "player/mission_progress.h"
#include "player/model_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/page/tracking/attempt_stats.h"
#include "settlement/level_complete_logic.h"

namespace purlwick::features::missions {
namespace {

// Between the growth counters and the settlement's description, while the saved level is still the won one.
constexpr int kAchievementsRank = 450;
// After the settlement's description, before the saved level moves on.
constexpr int kMissionsRank = 650;

void RecordAchievements(WonLevel& win) {
  AchievementDataManager* achievements = AchievementDataManager::InstanceOrNull();
  if (!achievements || !achievements->IsBound()) return;
  const int saved_level = UserLevelDataModelManager::CurrentLevelOrFirst();
  const int difficulty = win.main_line ? PurlwickAssetUtility::GetLevelDifficulty(win.level) : 0;
  const bool element_guide = win.main_line && PurlwickAssetUtility::IsMainLineElementLevelJson(win.level);
  achievements->CheckActive();
  achievements->RecordActiveDay();
  achievements->RecordLevelCompleted(win.main_line, win.level, std::max(0, win.stats.rescued_cats),
                                     win.elapsed_seconds, difficulty, element_guide,
                                     win.main_line && win.level >= saved_level);
}

void ReportWinToMissions(WonLevel& win) {
  auto* missions = LogicManager::Find<DailyMissionUILogic>();
  if (!missions) return;
  CompleteLevelConfig counters{.UseMagCount = win.stats.magnets_used,
                               .UseClawCount = win.stats.claws_used,
                               .UseShrUsedCount = win.stats.shrinkers_used,
                               .UseLightCount = win.stats.lights_used,
                               .ElapsedSeconds = win.elapsed_seconds,
                               .TimeNoBooster = win.time_no_booster};
  if (const std::optional<MvpLevelConfig> level = win.first_board()) {
    LevelCompleteUILogic::FillCompleteLevelConfig(*level, counters);
  }
  missions->OnGameComplete(counters);
}

void ConnectServices() {
  MissionHooks& hooks = MissionHooks::Current();
  hooks.is_home_open = [] { return HomeUIRuntime::IsOpen(); };
  // The missions load before the journey: until its record is bound they judge by the level alone.
  hooks.is_journey_unlocked = []() -> std::optional<bool> {
    JourneyDataManager* journey = JourneyDataManager::InstanceOrNull();
    if (!journey || !journey->IsBound()) return std::nullopt;
    return JourneyDataManager::IsAbOpen() && journey->IsLevelUnlock();
  };
  hooks.is_shop_unlocked = [] {
    const ShopDataManager* shop = ShopDataManager::InstanceOrNull();
    return shop && shop->IsBound() && shop->IsShopUnlock();
  };
  hooks.open_lucky_spin = [] {
    GameEvent* spin = ActivityManager::HasInstance()
                          ? ActivityManager::Instance().GetGameEvent<GameEvent>(ActivityIds::LuckySpin)
                          : nullptr;
    if (!spin || !spin->IsRunning()) return false;
    spin->OpenDlg();
    return true;
  };
  hooks.present_rewards = [](const std::vector<int>& ids, const std::vector<int>& counts, Vec2 start) {
    if (auto* rewards = LogicManager::Find<RewardsUILogic>()) {
      rewards->OpenUI(ids, counts, start, RewardUIType::Normal, nullptr, true, false, nullptr, true);
    }
  };
}

}  // namespace

void Register(GameRegistry& game) {
  using Files = ModelStringConfig;
  // After the win streak's record; the achievements after the first-ad bonus's.
  game.AddDataManager<DailyMissionDataManager>(940, Files::DAILY_MISSION_DATA);
  game.AddDataManager<AchievementDataManager>(1450, Files::ACHIEVEMENT_DATA);
  // After the uninstall-retention gift's, before the daily rewards'.
  game.AddLogic<DailyMissionUILogic>(1705);

  MissionReports::Current().add_progress = [](MissionType type, int amount, MissionArgs args) {
    if (auto* missions = LogicManager::Find<DailyMissionUILogic>())
      missions->AddMissionProgress(type, amount, args);
  };
  WinRows& win = WinRows::Current();
  win.result_steps.Add(kAchievementsRank, {WonLevels::Any, RecordAchievements});
  win.result_steps.Add(kMissionsRank, {WonLevels::Any, ReportWinToMissions});
  ConnectServices();
  // Which missions were done before a level began, so that its win screen offers only those it completed.
  PageHooks::Current().gameplay_started = [](bool fresh) {
    if (auto* missions = LogicManager::Find<DailyMissionUILogic>()) missions->OnLevelGameplayStarted(fresh);
  };
  game.AddStopped([] {
    MissionReports::Current() = {};
    MissionHooks::Current() = {};
    PageHooks::Current().gameplay_started = PageHooks().gameplay_started;
  });
}

}  // namespace purlwick::features::missions
