// The debug page's operations on the missions' record, and the logs behind its buttons. Each operation
// validates and clamps its input, saves when it changes something and announces the change as play would.
#pragma once

#include <vector>

#include "features/missions/model/daily_mission_save_data.h"
#include "features/missions/model/daily_mission_services.h"

namespace purlwick::daily_missions {

// Adds the pool's mission when the day lacks it.
bool AddMissionForDebug(DailyMissionSaveData& record, const DailyMissionServices& services, int mission_id);
// Adds every mission of the group that the day lacks, in table order; answers how many.
int AddMissionsInGroupForDebug(DailyMissionSaveData& record, const DailyMissionServices& services, int group);
bool SetMissionProgressForDebug(DailyMissionSaveData& record, const DailyMissionServices& services,
                                int mission_id, int progress);
// Raises every open mission to its target; answers how many it raised.
int CompleteAllMissionsForDebug(DailyMissionSaveData& record, const DailyMissionServices& services);
bool CompleteMissionByOrderItemForDebug(DailyMissionSaveData& record, const DailyMissionServices& services,
                                        int order_item);
bool SetMissionProgressByOrderItemForDebug(DailyMissionSaveData& record, const DailyMissionServices& services,
                                           int order_item, int progress);
bool SetRewardProgressForDebug(DailyMissionSaveData& record, const DailyMissionServices& services,
                               int reward_progress);
// Puts the stamp behind now and tries the refresh as play would.
void SimulateCrossDayForDebug(DailyMissionSaveData& record, const DailyMissionServices& services);

// Runs the picker that a refresh would use and logs its picks, leaving the random source as it was.
void LogRandomMissionSelectionForDebug(const DailyMissionServices& services);
void LogCurrentMissionsForDebug(const DailyMissionSaveData& record, const DailyMissionServices& services);
void LogSelectedMissionsForDebug(const std::vector<const cfg::Activity::MissionData*>& selected);

}  // namespace purlwick::daily_missions
