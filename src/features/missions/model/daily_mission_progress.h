// The day's missions on their record: finding them, whether one is unlocked and what it is worth, counting
// progress reports through the judges, the tenth-level mission that follows the player's level, and the
// tests of completion. A mission of the day moves from in progress to complete to confirmed; confirming it
// into the points bar is daily_mission_bar.h.
#pragma once

#include <map>
#include <vector>

#include "features/missions/model/daily_mission_save_data.h"
#include "features/missions/model/daily_mission_services.h"
#include "features/missions/model/mission_checkers.h"

namespace purlwick::daily_missions {

using MissionData = cfg::Activity::MissionData;
using MissionOrder = cfg::Activity::mission_order;

// Reach the next tenth level: its target is the next multiple of 10 above the player's level and its progress
// is that level, set after each main-line win rather than counted.
inline constexpr int TenthLevelMissionId = 104;

// The pool row of a mission; null without the tables or the row.
const MissionData* PoolRow(const cfg::Tables* tables, int mission_id);
inline const MissionData* PoolRow(const DailyMissionServices& services, int mission_id) {
  return PoolRow(services.Tables(), mission_id);
}

// Test set: the role picked at refresh; otherwise the role of the lowest pool row among the day's missions.
int GetDisplayCharacterRole(const DailyMissionSaveData& record, const DailyMissionServices& services);
int GetLegacyDisplayCharacterRole(const DailyMissionSaveData& record, const DailyMissionServices& services);
bool HasIosControlOrLegacyMissionSave(const DailyMissionSaveData& record);

// The live record of the first mission with the id, or null.
MissionSaveData* GetMissionDataByID(DailyMissionSaveData& record, int mission_id);
MissionSaveData* FindMissionByOrderItem(DailyMissionSaveData& record, int order_item);
bool IsOrderItemClaimed(const DailyMissionSaveData& record, int order_item);
std::vector<MissionSaveData*> GetCurDailyMissionsByType(DailyMissionSaveData& record, MissionType type);

// The order row a test-set mission is bound to; null for no order item.
const MissionOrder* GetBoundOrder(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                  const MissionSaveData* mission);
// The pool row's condition holds and, in the test set, one of the bound order's prerequisites is confirmed.
bool IsMissionUnlocked(const DailyMissionSaveData& record, const DailyMissionServices& services,
                       const MissionSaveData* mission);
bool IsFeatureConditionUnlocked(const cfg::Tables* tables, int mission_id);
// Test set: the bound order's points, else those stored at refresh; normal set: the pool row's.
int GetMissionRewardPoints(const DailyMissionSaveData& record, const DailyMissionServices& services,
                           const MissionSaveData* mission, const MissionData* row);

// Not confirmed, unlocked and at its target (a target of 0 or less is reached at once): what confirmation
// accepts.
bool IsClaimable(const DailyMissionSaveData& record, const DailyMissionServices& services,
                 const MissionSaveData& mission);
// Claimable and able to be confirmed: the ones that keep the day's set from being replaced and that the red
// dot calls the player to.
bool CanBeConfirmed(const DailyMissionSaveData& record, const DailyMissionServices& services,
                    const MissionSaveData& mission);
// The stricter test of the level-start snapshot and the page's rows: confirmed, or a target of 1 or more
// reached.
bool IsMissionCompletedOrClaimable(const MissionSaveData* mission);
int GetConfirmedMissionCount(const DailyMissionSaveData& record);
// True for an empty day.
bool AreAllMissionsConfirmed(const DailyMissionSaveData& record);
bool HasClaimableMissionReward(const DailyMissionSaveData& record, const DailyMissionServices& services);

// Counts one report for every unlocked mission of the type that its judge accepts, while the feature is
// open; saves and announces the progress when any counted. A type without a judge drops the whole report.
void AddMissionProgress(DailyMissionSaveData& record, const DailyMissionServices& services,
                        const MissionCheckers& checkers, MissionType type, int progress, MissionArgs args);
// Sets the tenth-level mission's progress to the level; saves and announces when it changed.
void UpdateTenthLevelMissionProgress(DailyMissionSaveData& record, const DailyMissionServices& services,
                                     int current_level);
// The next multiple of 10 strictly above the level (at least 10).
int GetNextTenLevelTarget(int current_level);
// Test set: the tenth-level mission that waited behind prerequisites starts from the player's level once it
// is unlocked. Does not save.
void TryStartTenthLevelProgressAfterUnlock(DailyMissionSaveData& record,
                                           const DailyMissionServices& services);

// A new mission of the day from its pool row.
MissionSaveData ConfigToSaveData(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                 const MissionData& row, int order_item, int reward_points);
// Whether a new tenth-level mission starts from the player's level: yes unless its order row waits behind
// prerequisites.
bool ShouldInitTenthLevelProgress(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                  int order_item);

// Each mission's completion by the stricter test, a later copy of an id over an earlier one.
std::map<int, bool> CaptureLevelStartMissionSnapshot(const DailyMissionSaveData& record);

}  // namespace purlwick::daily_missions
