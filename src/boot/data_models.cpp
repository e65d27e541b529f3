#include "boot/data_models.h"

#include "base/format.h"
#include "base/scheduler.h"
#include "features/activities/model/activity_data.h"
#include "features/activities/model/daily_challenge_data.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "features/events/collect/model/collect_data.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/missions/model/achievement_data_manager.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/shop_purchases.h"
#include "framework/timers/timer_module.h"
#include "home/hints/level_hint_data_manager.h"
#include "home/popups/age_survey.h"
#include "home/popups/att_guide.h"
#include "home/popups/uninstall_retention.h"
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

namespace purlwick {
namespace {

using Files = ModelStringConfig;

constexpr float kVibrationDefaultDelay = 3;

struct Entry {
  std::string name;
  std::function<void()> run;
};

template <class Manager>
Entry Bind(const char* file) {
  return {TypeName<Manager>(), [file] { Manager::Instance().Init(file); }};
}

// The order is binding: later managers read earlier ones.
std::vector<Entry> Entries() {
  return {
      Bind<UserDataManager>(Files::USER_MODEL),
      Bind<UserSettingsDataManager>(Files::USER_SETTING),
      Bind<UserPropDataManager>(Files::PROP_MODEL),
      Bind<RewardCache>(Files::REWARD_CACHE),
      Bind<UserLevelDataModelManager>(Files::LEVEL_MODEL),
      Bind<AgeSurveyDataManager>(Files::AGE_SURVEY_DATA),
      Bind<ActivityDataManager>(Files::ACTIVITY_DATA),
      Bind<AdDataManager>(Files::AD_DATA),
      Bind<GrtEventModel>(Files::GRT_EVENT_DATA),
      {"GrtEventModel.OnLogin", [] { GrtEventModel::Instance().OnLogin(); }},
      Bind<DailyRewardDataManager>(Files::DAILY_REWARD),
      Bind<DailyChallengeDataManager>(Files::DAILY_CHALLENGE),
      Bind<DailyStreakDataManager>(Files::DAILY_STREAK),
      Bind<CollectDataManager>(Files::COLLECT_ACT_DATA),
      Bind<DailyMissionDataManager>(Files::DAILY_MISSION_DATA),
      Bind<ShopDataManager>(Files::SHOP_DATA),
      // These two share the shop's record; the purchases deliver what was paid for in an earlier run.
      Bind<PiggyBankDataManager>(Files::SHOP_DATA),
      Bind<ShopPurchases>(Files::SHOP_DATA),
      Bind<UninstallRetentionDataManager>(Files::UNINSTALL_RETENTION),
      Bind<ATTGuideDataManager>(Files::ATTGUIDE_CACHE_DATA),
      Bind<BubbleItemDataManager>(Files::BUBBLE_ITEM_DATA),
      Bind<JourneyDataManager>(Files::JOURNEY_DATA),
      Bind<JourneyNewDataManager>(Files::JOURNEY_NEW_DATA),
      Bind<PinataDataManager>(Files::PINATA_DATA),
      Bind<DailyFirstAdBonusManager>(Files::DAILY_FIRST_AD_BONUS),
      Bind<AchievementDataManager>(Files::ACHIEVEMENT_DATA),
      Bind<LevelHintDataManager>(Files::LEVEL_HINT_DATA),
  };
}

}  // namespace

float DataModelHelper::GetFrameBudgetMilliseconds(DevicePerformanceLevel level) {
  return level == DevicePerformanceLevel::High ? 16 : level == DevicePerformanceLevel::Medium ? 12 : 8;
}

Task<> DataModelHelper::InitModelsAsync(std::function<void()> on_init_finish) {
  using Diagnostics = ResourcePerformanceDiagnostics;
  const std::vector<Entry> entries = Entries();
  const float budget = GetFrameBudgetMilliseconds(DevicePerformanceManager::CurrentLevel());
  const double all_start = Diagnostics::MarkStartupStageStart("models");
  double slice_start = Time::Realtime();
  for (const Entry& entry : entries) {
    const double start = Diagnostics::MarkStartupStageStart("model_" + entry.name);
    entry.run();
    Diagnostics::MarkStartupStageComplete("model_" + entry.name, start);
    if ((Time::Realtime() - slice_start) * 1000 >= budget && &entry != &entries.back()) {
      co_await NextFrame();
      slice_start = Time::Realtime();
    }
  }
  Diagnostics::MarkStartupStageComplete("models", all_start,
                                        Format("count={0} budget_ms={1:0.#}", entries.size(), budget));
  if (on_init_finish) on_init_finish();

  // By then the A/B values have had time to arrive.
  UserSettingsDataManager& settings = UserSettingsDataManager::Instance();
  if (auto* timers = ModuleManager::FindModule<TimerModule>()) {
    timers->SetDelay(settings, kVibrationDefaultDelay,
                     [&settings] { settings.ApplyVibrateDefaultFromAbIfNeeded(); });
  }
}

}  // namespace purlwick
