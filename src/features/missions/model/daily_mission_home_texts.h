// What home's missions button shows: its red dot, and the label under it (the claim call, the countdown to
// the next set once every mission is confirmed, or the feature's name).
#pragma once

#include <cstdint>
#include <string>

#include "features/missions/model/daily_mission_save_data.h"
#include "features/missions/model/daily_mission_services.h"

namespace purlwick::daily_missions {

// A mission or a chest is left to claim.
bool ShouldShowHomeEntryRedDot(const DailyMissionSaveData& record, const DailyMissionServices& services);
// `prefer_mission_label` while the hand guide points at the button.
std::string GetHomeEntryTimeText(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                 bool prefer_mission_label);
// "1H2M", "1M5S", "7S": whole numbers, not localised.
std::string FormatRefreshRemainText(int64_t remain_seconds);

}  // namespace purlwick::daily_missions
