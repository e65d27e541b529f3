/*
 * Turns the state of the day's missions into a red dot and a short label for home. Label and dot
 * share one claim check, so the claim text appears whenever the dot would, unless the caller asks
 * for the mission label.
 */
#include "features/missions/model/daily_mission_home_texts.h"

#include <algorithm>

#include "base/format.h"
#include "engine/text/localization.h"
#include "features/missions/model/daily_mission_bar.h"
#include "features/missions/model/daily_mission_progress.h"
#include "features/missions/model/daily_mission_refresh.h"

namespace purlwick::daily_missions {

bool ShouldShowHomeEntryRedDot(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  return HasClaimableMissionReward(record, services) || HasClaimableProgressReward(record, services);
}

std::string GetHomeEntryTimeText(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                 bool prefer_mission_label) {
  if (prefer_mission_label) return Localization::Get("home_btn_mission");
  if (ShouldShowHomeEntryRedDot(record, services)) return Localization::Get("common_claim");
  // An empty day also passes this test and so shows the countdown.
  if (AreAllMissionsConfirmed(record))
    return FormatRefreshRemainText(GetRefreshRemainSeconds(record, services));
  return Localization::Get("home_btn_mission");
}

std::string FormatRefreshRemainText(int64_t remain_seconds) {
  const int64_t s = std::max<int64_t>(0, remain_seconds);
  // Smaller units are cut, not rounded: 7384 seconds give 2H3M and 3599 give 59M59S.
  if (s >= 3600) return Format("{0}H{1}M", s / 3600, s % 3600 / 60);
  if (s >= 60) return Format("{0}M{1}S", s / 60, s % 60);
  return Format("{0}S", s);
}

}  // namespace purlwick::daily_missions
