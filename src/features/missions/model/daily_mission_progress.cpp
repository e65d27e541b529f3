/*
 * Answers what state each mission of the day is in and moves it forward. Unlocking, points and
 * role each branch on isDailyMissionTestSet: the test set works from order rows and values stored
 * on the record, the normal set from pool rows. Reports enter through AddMissionProgress, which
 * adds to the unlocked missions that accept them, while mission 104 has its progress set to the
 * player's level instead. The claim tests build on each other, from IsClaimable through
 * CanBeConfirmed to HasClaimableMissionReward. Pointers from the finders lead into
 * record.dataList, so use them before the list itself is changed.
 */
#include "features/missions/model/daily_mission_progress.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "features/missions/model/mission_selection.h"
#include "player/message_ids.h"

namespace purlwick::daily_missions {

const MissionData* PoolRow(const cfg::Tables* tables, int mission_id) {
  return tables ? tables->TbMissionData.GetOrDefault(mission_id) : nullptr;
}

int GetDisplayCharacterRole(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  if (record.isDailyMissionTestSet) return record.selectedCharacterRole;
  return GetLegacyDisplayCharacterRole(record, services);
}

int GetLegacyDisplayCharacterRole(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  const MissionData* lowest = nullptr;
  for (const MissionSaveData& mission : record.dataList) {
    const MissionData* row = PoolRow(services, mission.id);
    // Going by the lowest id keeps the answer independent of the list's order. Role 0 counts as a
    // role; a negative one and a missing row are passed over, and -1 means none was found.
    if (row && row->Role >= 0 && (!lowest || row->Id < lowest->Id)) lowest = row;
  }
  return lowest ? lowest->Role : -1;
}

bool HasIosControlOrLegacyMissionSave(const DailyMissionSaveData& record) {
  // One trace is enough, so a record with an empty list still counts if it holds points or a
  // refresh stamp.
  return !record.dataList.empty() || record.rewardProgress > 0 || record.refreshMissionTimeStamp > 0;
}

MissionSaveData* GetMissionDataByID(DailyMissionSaveData& record, int mission_id) {
  const auto found = std::ranges::find(record.dataList, mission_id, &MissionSaveData::id);
  return found == record.dataList.end() ? nullptr : &*found;
}

MissionSaveData* FindMissionByOrderItem(DailyMissionSaveData& record, int order_item) {
  // A mission bound to no order can carry order item 0, so without this guard a search for 0 would
  // find it as if it were bound.
  if (order_item <= 0) return nullptr;
  const auto found = std::ranges::find(record.dataList, order_item, &MissionSaveData::orderItem);
  return found == record.dataList.end() ? nullptr : &*found;
}

bool IsOrderItemClaimed(const DailyMissionSaveData& record, int order_item) {
  if (order_item <= 0) return false;
  const auto found = std::ranges::find(record.dataList, order_item, &MissionSaveData::orderItem);
  // Only confirmation counts as claimed; a prerequisite that has merely reached its target doesn't
  // open what follows it.
  return found != record.dataList.end() && found->isConfirmed;
}

std::vector<MissionSaveData*> GetCurDailyMissionsByType(DailyMissionSaveData& record, MissionType type) {
  std::vector<MissionSaveData*> missions;
  for (MissionSaveData& mission : record.dataList) {
    if (mission.type == static_cast<int>(type)) missions.push_back(&mission);
  }
  return missions;
}

const MissionOrder* GetBoundOrder(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                  const MissionSaveData* mission) {
  const cfg::Tables* tables = services.Tables();
  if (!mission || !tables || mission->orderItem <= 0) return nullptr;
  return MissionOrders::GetOrder(tables->TbmissionOrder, record.selectedOrderGroup, mission->orderItem);
}

bool IsMissionUnlocked(const DailyMissionSaveData& record, const DailyMissionServices& services,
                       const MissionSaveData* mission) {
  // No tables means locked, whereas one missing row with the tables loaded does not lock a mission
  // by itself.
  if (!mission || !services.Tables()) return false;
  // A row that has gone from the table counts as having no condition.
  if (!MissionPool::IsMissionUnlocked(PoolRow(services, mission->id))) return false;
  if (!record.isDailyMissionTestSet) return true;
  const MissionOrder* order = GetBoundOrder(record, services, mission);
  if (!order) return true;
  const std::vector<int> before = MissionOrders::ParseBeforeItems(order->Before);
  // An empty list must be handled first, because any_of over nothing is false and would keep the
  // mission locked. With prerequisites 2 and 3, confirming item 3 alone unlocks it.
  if (before.empty()) return true;
  // One confirmed prerequisite is enough.
  return std::ranges::any_of(before, [&](int item) { return IsOrderItemClaimed(record, item); });
}

bool IsFeatureConditionUnlocked(const cfg::Tables* tables, int mission_id) {
  // Looks at the pool row's own condition only; prerequisites need the record and are left to
  // IsMissionUnlocked.
  return tables && MissionPool::IsMissionUnlocked(PoolRow(tables, mission_id));
}

int GetMissionRewardPoints(const DailyMissionSaveData& record, const DailyMissionServices& services,
                           const MissionSaveData* mission, const MissionData* row) {
  if (record.isDailyMissionTestSet) {
    if (!mission) return 0;
    // The order row wins over the stored points, so the table's current value applies to a day
    // already in progress. The pool row is not consulted in the test set, even when no order row
    // is found.
    if (const MissionOrder* order = GetBoundOrder(record, services, mission))
      return std::max(0, order->Points);
    return std::max(0, mission->rewardPoints);
  }
  return row ? std::max(0, row->Points) : 0;
}

bool IsClaimable(const DailyMissionSaveData& record, const DailyMissionServices& services,
                 const MissionSaveData& mission) {
  return !mission.isConfirmed && IsMissionUnlocked(record, services, &mission) &&
         mission.missionProgress >= mission.targetMissionProgress;
}

bool CanBeConfirmed(const DailyMissionSaveData& record, const DailyMissionServices& services,
                    const MissionSaveData& mission) {
  // A mission whose row has gone, or that has no target for the page to offer a claim at, can never be
  // confirmed: it would keep the day's set for ever and call the player to a claim that isn't there.
  return IsClaimable(record, services, mission) && mission.targetMissionProgress >= 1 &&
         PoolRow(services, mission.id) != nullptr;
}

bool IsMissionCompletedOrClaimable(const MissionSaveData* mission) {
  // The lock is not examined, so a locked mission at 5/5 passes here but not in IsClaimable.
  return mission && (mission->isConfirmed || (mission->targetMissionProgress >= 1 &&
                                              mission->missionProgress >= mission->targetMissionProgress));
}

int GetConfirmedMissionCount(const DailyMissionSaveData& record) {
  return static_cast<int>(std::ranges::count(record.dataList, true, &MissionSaveData::isConfirmed));
}

bool AreAllMissionsConfirmed(const DailyMissionSaveData& record) {
  return std::ranges::all_of(record.dataList, &MissionSaveData::isConfirmed);
}

bool HasClaimableMissionReward(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  return std::ranges::any_of(record.dataList,
                             [&](const MissionSaveData& m) { return CanBeConfirmed(record, services, m); });
}

void AddMissionProgress(DailyMissionSaveData& record, const DailyMissionServices& services,
                        const MissionCheckers& checkers, MissionType type, int progress, MissionArgs args) {
  if (!services.IsOpen()) return;
  const std::vector<MissionSaveData*> missions = GetCurDailyMissionsByType(record, type);
  if (missions.empty()) return;
  bool counted = false;
  for (MissionSaveData* mission : missions) {
    // This mission's progress is a level, not a count: 23 means level 23, and adding a win to it
    // would push it off the player's level.
    if (type == MissionType::MainLevelComplete && mission->id == TenthLevelMissionId) continue;
    if (!IsMissionUnlocked(record, services, mission)) continue;
    const auto checker = checkers.find(type);
    // The missions in this loop share one type, so a missing judge shows at the first unlocked
    // one, before anything was added. Leaving here therefore loses no unsaved progress.
    if (checker == checkers.end()) {
      DebugUtility::Log(Format("未找到对应类型的Checker {0}", MissionTypeName(type)));
      return;
    }
    if (checker->second->CheckMission(*mission, args)) {
      // The sum is not capped at the target: 4/5 plus 3 gives 7/5, which still passes the >=
      // tests.
      mission->missionProgress += progress;
      counted = true;
    }
  }
  if (counted) services.SaveAndSend(MessageIdConfig::ON_DAILY_MISSION_PROGRESS_UPDATE);
}

void UpdateTenthLevelMissionProgress(DailyMissionSaveData& record, const DailyMissionServices& services,
                                     int current_level) {
  MissionSaveData* mission = GetMissionDataByID(record, TenthLevelMissionId);
  if (!mission || mission->isConfirmed || !IsMissionUnlocked(record, services, mission)) return;
  const int level = std::max(0, current_level);
  // The level replaces the old progress, so it may go down as well as up. An equal value ends here
  // without a save or message, and the target stays as it was set earlier.
  if (mission->missionProgress == level) return;
  mission->missionProgress = level;
  services.SaveAndSend(MessageIdConfig::ON_DAILY_MISSION_PROGRESS_UPDATE);
}

// Integer division drops the last digit: 7 gives 10, 10 gives 20 and 23 gives 30. The lower bound
// of 1 keeps negative levels at 10, where -15 would otherwise give 0.
int GetNextTenLevelTarget(int current_level) { return std::max(1, current_level) / 10 * 10 + 10; }

void TryStartTenthLevelProgressAfterUnlock(DailyMissionSaveData& record,
                                           const DailyMissionServices& services) {
  if (!record.isDailyMissionTestSet) return;
  MissionSaveData* mission = GetMissionDataByID(record, TenthLevelMissionId);
  // Progress of 1 or more means the mission has started already. Starting it again on reaching
  // level 30 would move its target from 30 to 40 and take away the completion just earned.
  if (!mission || mission->isConfirmed || !IsMissionUnlocked(record, services, mission) ||
      mission->missionProgress >= 1)
    return;
  const int level = services.PlayerLevel();
  // Both numbers come from the level at unlock: a player at 23 starts at 23/30, not at 0. The
  // caller has to save the change.
  mission->targetMissionProgress = GetNextTenLevelTarget(level);
  mission->missionProgress = std::max(0, level);
}

MissionSaveData ConfigToSaveData(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                 const MissionData& row, int order_item, int reward_points) {
  MissionSaveData mission;
  mission.id = row.Id;
  mission.type = row.Type;
  mission.checkParams = row.Checkparam;
  mission.checkType = row.Param;
  mission.orderItem = order_item;
  mission.rewardPoints = reward_points;
  mission.targetMissionProgress = row.Num;
  // The pool row's Num is overwritten here, as this target depends on the player's level. A
  // mission waiting behind prerequisites starts at 0, which lets
  // TryStartTenthLevelProgressAfterUnlock recognise it later.
  if (row.Id == TenthLevelMissionId) {
    const int level = services.PlayerLevel();
    mission.targetMissionProgress = GetNextTenLevelTarget(level);
    mission.missionProgress =
        ShouldInitTenthLevelProgress(record, services, order_item) ? std::max(0, level) : 0;
  }
  return mission;
}

bool ShouldInitTenthLevelProgress(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                  int order_item) {
  const cfg::Tables* tables = services.Tables();
  // Only a test-set mission with an order item can wait behind prerequisites, so the others start
  // from the level. Missing tables are treated the same way.
  if (order_item <= 0 || !record.isDailyMissionTestSet || !tables) return true;
  const MissionOrder* order =
      MissionOrders::GetOrder(tables->TbmissionOrder, record.selectedOrderGroup, order_item);
  return !order || MissionOrders::ParseBeforeItems(order->Before).empty();
}

std::map<int, bool> CaptureLevelStartMissionSnapshot(const DailyMissionSaveData& record) {
  // Holds plain values, not pointers, so the picture stays as it was at capture while the missions
  // go on changing.
  std::map<int, bool> completed;
  for (const MissionSaveData& mission : record.dataList)
    completed[mission.id] = IsMissionCompletedOrClaimable(&mission);
  return completed;
}

}  // namespace purlwick::daily_missions
