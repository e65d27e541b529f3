/*
 * Maps a numeric state and a chip type onto the analytics enums, fills in one status record and
 * commits it. The level is an argument of the sender, which does not call the level lookup beside
 * it.
 */
#include "features/events/collect/model/collect_tracking.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "platform/hooks.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick::collect {

int GetCurrentLevelId() {
  if (auto& page = PlatformHooks::Current().level_page) {
    // The hook may be unset, or set and return no report; either way the stored level is used.
    if (const LevelPageReport* report = page()) return report->CurrentLevelOneBased();
  }
  return UserLevelDataModelManager::CurrentLevelOrFirst();
}

void SendCollectStatus(const CollectData& data, int state, int collect_num, CollectChipType theme,
                       int reward_layer, int level) {
  using Event = analyze::CollectStatus;
  Event event;
  switch (state) {
    case 0: event.Status = Event::StatusEnum::StatusOpen; break;
    case 1: event.Status = Event::StatusEnum::StatusCompelete; break;
    case 2: event.Status = Event::StatusEnum::StatusTimeUp; break;
    default:
      DebugUtility::LogWarning(CollectConst::LogTag,
                               Format("收集活动状态打点失败：未知状态 state={0}", state));
      return;
  }
  switch (theme) {
    case CollectChipType::BRUSH: event.Theme = Event::ThemeEnum::ThemePen; break;
    case CollectChipType::HAT: event.Theme = Event::ThemeEnum::ThemeHat; break;
    case CollectChipType::JIGSAW: event.Theme = Event::ThemeEnum::ThemeJigsaw; break;
    // CAKE shares this branch with NONE and values not listed above, so an unlisted theme is still
    // sent, as cake, while an unlisted state stops the record.
    default: event.Theme = Event::ThemeEnum::ThemeCake; break;
  }
  event.CollectNum = collect_num;
  event.Level = level;
  event.RewardLayer = reward_layer;
  event.Season = data.ActIndex;
  AnalyticsManager::Track512Commit(event);
}

}  // namespace purlwick::collect
