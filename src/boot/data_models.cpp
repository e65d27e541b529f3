#include "boot/data_models.h"

#include <vector>

#include "base/format.h"
#include "base/names.h"
#include "base/scheduler.h"
#include "boot/registry.h"
#include "features/activities/model/activity_data.h"
#include "features/activities/model/daily_challenge_data.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "features/events/collect/model/collect_data.h"
#include "features/events/cup/model/cup_data.h"
#include "features/events/race/model/race_data.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/missions/model/achievement_data_manager.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/shop_purchases.h"
#include "features/uninstall_retention/model/uninstall_retention_data_manager.h"
#include "framework/timers/timer_module.h"
#include "home/popups/age_survey.h"
#include "home/popups/att_guide.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/grt_event_model.h"
#include "platform/shop/shop_data_manager.h"
#include "player/ad_data_manager.h"
#include "player/model_names.h"
#include "player/reward_cache.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "player/user_settings_data_manager.h"
#include "puzzle/hud/bubble/bubble_data_manager.h"
#include "resource/resource_performance_diagnostics.h"
#include "screens/next_level_bubble/level_hint_data_manager.h"

namespace purlwick {
namespace {

using Files = ModelStringConfig;

constexpr float kVibrationDefaultDelay = 3;

template <class Manager>
GameRegistry::DataManagerRow BoundFrom(const char* save_key) {
  return {TypeName<Manager>(), [save_key] { Manager::Instance().Init(save_key); }};
}

}  // namespace

// Every saved-data manager, boot's and the features', and what else must run among them, in the order
// start-up binds them: later managers read earlier ones. Managers may share a file, each its own members of
// it, as the shop's do.
void AddDataManagers(GameRegistry& game) {
  game.data_managers = {
      BoundFrom<UserDataManager>(Files::USER_MODEL),
      BoundFrom<UserSettingsDataManager>(Files::USER_SETTING),
      BoundFrom<UserPropDataManager>(Files::PROP_MODEL),
      BoundFrom<RewardCache>(Files::REWARD_CACHE),
      BoundFrom<UserLevelDataModelManager>(Files::LEVEL_MODEL),
      BoundFrom<AgeSurveyDataManager>(Files::AGE_SURVEY_DATA),
      BoundFrom<ActivityDataManager>(Files::ACTIVITY_DATA),
      BoundFrom<AdDataManager>(Files::AD_DATA),
      BoundFrom<GrtEventModel>(Files::GRT_EVENT_DATA),
      // Reads the install day of the player's record.
      {"GrtEventModel.OnLogin", [] { GrtEventModel::Instance().OnLogin(); }},
      BoundFrom<DailyRewardDataManager>(Files::DAILY_REWARD),
      BoundFrom<DailyChallengeDataManager>(Files::DAILY_CHALLENGE),
      BoundFrom<DailyStreakDataManager>(Files::DAILY_STREAK),
      BoundFrom<FennowCupDataManager>(Files::FENNOW_CUP),
      BoundFrom<FennowFlightDataManager>(Files::FENNOW_FLIGHT),
      // The shop's record, which two more managers share, each with its own members of the one file: the
      // piggy bank's, which repairs its period, and the purchases', which deliver what was paid for in an
      // earlier run. Both read the shop's members, so they come straight after it.
      BoundFrom<ShopDataManager>(Files::SHOP_DATA),
      BoundFrom<PiggyBankDataManager>(Files::SHOP_DATA),
      BoundFrom<ShopPurchases>(Files::SHOP_DATA),
      BoundFrom<UninstallRetentionDataManager>(Files::UNINSTALL_RETENTION),
      BoundFrom<ATTGuideDataManager>(Files::ATTGUIDE_CACHE_DATA),
      BoundFrom<CollectDataManager>(Files::COLLECT_ACT_DATA),
      BoundFrom<BubbleItemDataManager>(Files::BUBBLE_ITEM_DATA),
      BoundFrom<DailyMissionDataManager>(Files::DAILY_MISSION_DATA),
      // The pinata's reads the journey's current level.
      BoundFrom<JourneyDataManager>(Files::JOURNEY_DATA),
      BoundFrom<JourneyNewDataManager>(Files::JOURNEY_NEW_DATA),
      BoundFrom<PinataDataManager>(Files::PINATA_DATA),
      BoundFrom<DailyFirstAdBonusManager>(Files::DAILY_FIRST_AD_BONUS),
      BoundFrom<AchievementDataManager>(Files::ACHIEVEMENT_DATA),
      BoundFrom<LevelHintDataManager>(Files::LEVEL_HINT_DATA),
  };
}

float DataModelHelper::GetFrameBudgetMilliseconds(DevicePerformanceLevel level) {
  return level == DevicePerformanceLevel::High ? 16 : level == DevicePerformanceLevel::Medium ? 12 : 8;
}

Task<> DataModelHelper::InitModelsAsync(std::function<void()> on_init_finish) {
  using Diagnostics = ResourcePerformanceDiagnostics;
  const std::vector<GameRegistry::DataManagerRow>& entries = GameRegistry::Current().data_managers;
  const float budget = GetFrameBudgetMilliseconds(DevicePerformanceManager::CurrentLevel());
  const double all_start = Diagnostics::MarkStartupStageStart("models");
  double slice_start = Time::Realtime();
  for (const GameRegistry::DataManagerRow& entry : entries) {
    const double start = Diagnostics::MarkStartupStageStart("model_" + entry.name);
    entry.init();
    Diagnostics::MarkStartupStageComplete("model_" + entry.name, start);
    if ((Time::Realtime() - slice_start) * 1000 >= budget && &entry != &entries[entries.size() - 1]) {
      co_await NextFrame();
      slice_start = Time::Realtime();
    }
  }
  Diagnostics::MarkStartupStageComplete("models", all_start,
                                        Format("count={0} budget_ms={1:0.#}", entries.size(), budget));
  if (on_init_finish) on_init_finish();
  for (const std::function<void()>& started : GameRegistry::Current().started) started();

  // By then the A/B values have had time to arrive.
  UserSettingsDataManager& settings = UserSettingsDataManager::Instance();
  if (auto* timers = ModuleManager::FindModule<TimerModule>()) {
    timers->SetDelay(settings, kVibrationDefaultDelay,
                     [&settings] { settings.ApplyVibrateDefaultFromAbIfNeeded(); });
  }
}

}  // namespace purlwick
