// The running game's daily missions replaced by a test's own, which stay until the next local midnight:
// rows of the shipped pool, and missions of no row, which have no condition and do not show on the page.
//
//   PlantMissions({3001, 4004}, {{.id = 9001, .type = 7, .targetMissionProgress = 1, ...}});
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "features/missions/model/daily_mission_data_manager.h"

namespace purlwick::test {

inline void PlantMissions(std::initializer_list<int> pool_rows,
                          const std::vector<MissionSaveData>& own = {}) {
  DailyMissionDataManager& missions = DailyMissionDataManager::Instance();
  DailyMissionSaveData& record = missions.Record();
  record.CleanCurMission();
  record.refreshMissionTimeStamp = DailyMissionDataManager::GetNextDailyRefreshTimestamp();
  for (const int id : pool_rows) EXPECT_TRUE(missions.AddMissionForDebug(id)) << "no pool row " << id;
  for (const MissionSaveData& mission : own) record.AddCurMission(mission);
  missions.SaveData(true);
}

inline int MissionProgress(int id) {
  const MissionSaveData* mission = DailyMissionDataManager::Instance().GetMissionDataByID(id);
  return mission ? mission->missionProgress : -1;
}

}  // namespace purlwick::test
