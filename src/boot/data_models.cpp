#include "boot/data_models.h"

#include "base/format.h"
#include "base/scheduler.h"
#include "boot/registry.h"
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

}  // namespace

// Ranked a hundred apart; a feature's manager takes its place among them. The order is binding: later
// managers read earlier ones.
void RegisterBuiltInDataManagers(GameRegistry& game) {
  game.AddDataManager<UserDataManager>(100, Files::USER_MODEL);
  game.AddDataManager<UserSettingsDataManager>(200, Files::USER_SETTING);
  game.AddDataManager<UserPropDataManager>(300, Files::PROP_MODEL);
  game.AddDataManager<RewardCache>(400, Files::REWARD_CACHE);
  game.AddDataManager<UserLevelDataModelManager>(500, Files::LEVEL_MODEL);
  game.AddDataManager<AgeSurveyDataManager>(600, Files::AGE_SURVEY_DATA);
  game.AddDataManager<AdDataManager>(700, Files::AD_DATA);
  game.AddDataManager<GrtEventModel>(800, Files::GRT_EVENT_DATA);
  game.AddStartupStep(900, "GrtEventModel.OnLogin", [] { GrtEventModel::Instance().OnLogin(); });
  game.AddDataManager<ShopDataManager>(1000, Files::SHOP_DATA);
  // 1100: the uninstall-retention gift's.
  game.AddDataManager<ATTGuideDataManager>(1200, Files::ATTGUIDE_CACHE_DATA);
  game.AddDataManager<BubbleItemDataManager>(1300, Files::BUBBLE_ITEM_DATA);
  game.AddDataManager<DailyFirstAdBonusManager>(1400, Files::DAILY_FIRST_AD_BONUS);
  game.AddDataManager<LevelHintDataManager>(1500, Files::LEVEL_HINT_DATA);
}

float DataModelHelper::GetFrameBudgetMilliseconds(DevicePerformanceLevel level) {
  return level == DevicePerformanceLevel::High ? 16 : level == DevicePerformanceLevel::Medium ? 12 : 8;
}

Task<> DataModelHelper::InitModelsAsync(std::function<void()> on_init_finish) {
  using Diagnostics = ResourcePerformanceDiagnostics;
  const RankedRows<GameRegistry::DataManagerRow>& entries = GameRegistry::Current().data_managers;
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
