// The daily missions' saved record: the day's missions, the points bar and its chests, the refresh stamp,
// which layout the day uses, and the one-way flags of the first-unlock guide. DailyMissionDataManager owns
// it.
#pragma once

#include <cstdint>
#include <vector>

#include "player/data_manager.h"

namespace purlwick {

// One mission of the day.
struct MissionSaveData {
  int id = 0;
  int type = 0;  // MissionType
  // Not capped at the target: a confirmed mission goes on counting.
  int missionProgress = 0;
  int targetMissionProgress = 0;
  // The judge's parameter and sub-kind, from the pool row's Checkparam and Param, crosswise as saved.
  int checkParams = 0;
  int checkType = 0;
  bool isConfirmed = false;
  // The character set only: the order item that the mission fills, and its points as they were at refresh.
  int orderItem = 0;
  int rewardPoints = 0;

  void Reset() { missionProgress = 0; }

  PURLWICK_FIELDS(MissionSaveData, id, type, missionProgress, targetMissionProgress, checkParams, checkType,
                  isConfirmed, orderItem, rewardPoints)
};

struct DailyMissionSaveData : BaseData {
  std::vector<MissionSaveData> dataList;  // In pick order.
  int rewardProgress = 0;                 // Read clamped to the day's cap.
  // One flag per chest, in chest order: claimed since the last refresh. Spelled as the saves have it.
  std::vector<bool> rewardConifrmed;
  // Unix seconds of the local midnight after the last refresh; below 1, a refresh is due.
  int64_t refreshMissionTimeStamp = 0;
  bool isDailyMissionTestSet = false;
  int selectedCharacterRole = -1;
  int selectedOrderGroup = 0;
  bool dailyMissionUnlockGuidePending = false;
  bool dailyMissionUnlockContinuePending = false;
  bool hasShownDailyMissionUnlockGuide = false;
  bool hasShownDailyMissionEntranceGuide = false;
  bool hasShownDailyMissionHelp = false;

  static DailyMissionSaveData GetDefaultValue() { return {}; }
  void CleanCurMission() { dataList.clear(); }
  void AddCurMission(const MissionSaveData& mission) { dataList.push_back(mission); }

  PURLWICK_FIELDS(DailyMissionSaveData, dataList, rewardProgress, rewardConifrmed, refreshMissionTimeStamp,
                  isDailyMissionTestSet, selectedCharacterRole, selectedOrderGroup,
                  dailyMissionUnlockGuidePending, dailyMissionUnlockContinuePending,
                  hasShownDailyMissionUnlockGuide, hasShownDailyMissionEntranceGuide,
                  hasShownDailyMissionHelp)
};

}  // namespace purlwick
