// The day's roll-over and the choice of its missions. A set lives at least until the first local midnight
// after it was made, and beyond it for as long as a mission or a chest is left to claim; the first attempt
// after that replaces it, empties the bar, sets every chest back to unclaimed and stamps the midnight that
// ends the new day. Which layout the day uses (the normal set, or the character set bound to one picture's
// orders) is chosen at each refresh and kept until the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/missions/model/daily_mission_save_data.h"
#include "features/missions/model/daily_mission_services.h"

namespace purlwick::daily_missions {

// True without a stamp, else once the stamp has passed.
bool IsDailyMissionResetDue(const DailyMissionSaveData& record, const DailyMissionServices& services);
// Open, due, and nothing left to claim.
bool CanRefreshDailyMission(const DailyMissionSaveData& record, const DailyMissionServices& services);
// Builds the new day's set; with `force` regardless of the rule above, and logs the picks. Saves.
void ResetDailyMission(DailyMissionSaveData& record, const DailyMissionServices& services, bool force);
// The character set: picks, then binds pick i to the i-th order row of the picked character's group.
void ApplyTestMissionRefresh(DailyMissionSaveData& record, const DailyMissionServices& services, bool force);
// The two pickers over the loaded pool; empty without the tables.
std::vector<const cfg::Activity::MissionData*> GetRefreshMissionData(const DailyMissionServices& services);
std::vector<const cfg::Activity::MissionData*> GetRefreshMissionDataTest(
    const DailyMissionServices& services);

// Seconds to the stamp, or to the next local midnight when there is none.
int64_t GetRefreshRemainSeconds(const DailyMissionSaveData& record, const DailyMissionServices& services);
// Empties the set of a feature that is not open; with the feature switched off, the guide's pending flags
// too. Saves when it clears.
void ClearMissionsWhileFeatureClosed(DailyMissionSaveData& record, const DailyMissionServices& services);

}  // namespace purlwick::daily_missions
