/*
 * Rolls the daily set over and wipes it when the feature closes, working on the record it is
 * handed and reading the game through the services. ResetDailyMission checks its gate, clears the
 * shared state, fills it from one of two pickers and saves once at the end. The wipe puts the
 * stamp back to 0, which the due check takes as overdue, so a later refresh need not wait for
 * midnight.
 */
#include "features/missions/model/daily_mission_refresh.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/strings.h"
#include "features/missions/model/daily_mission_bar.h"
#include "features/missions/model/daily_mission_debug.h"
#include "features/missions/model/daily_mission_progress.h"
#include "features/missions/model/mission_selection.h"

namespace purlwick::daily_missions {
namespace {

constexpr const char* kTag = "DailyMission";

// Every chest back to unclaimed, one flag per chest.
void ResetChestFlags(DailyMissionSaveData& record, const DailyMissionServices& services) {
  // The sizing comes first because assign reuses the vector's current length: an empty vector
  // would stay empty.
  EnsureRewardConfirmedStates(record, static_cast<int>(GetMissionRewardConfigs(services).size()));
  record.rewardConifrmed.assign(record.rewardConifrmed.size(), false);
}

}  // namespace

bool IsDailyMissionResetDue(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  if (record.refreshMissionTimeStamp < 1) return true;
  // The bound is inclusive: with a stamp of 1000, second 999 is not due and second 1000 is.
  return services.Now() >= record.refreshMissionTimeStamp;
}

bool CanRefreshDailyMission(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  if (!services.IsOpen() || !IsDailyMissionResetDue(record, services)) return false;
  // A chest that can never pay keeps its refusal, but not the day's set.
  return !HasClaimableMissionReward(record, services) && !HasClaimableProgressReward(record, services);
}

void ResetDailyMission(DailyMissionSaveData& record, const DailyMissionServices& services, bool force) {
  // With force neither the open check nor unclaimed rewards hold the reset back, so whatever was
  // left to claim goes with the old set.
  if (!force && !(services.IsOpen() && CanRefreshDailyMission(record, services))) return;
  // Read once, so that the saved layout flag and the branch below cannot disagree.
  const bool test = services.IsTestFeatureEnabled();
  record.refreshMissionTimeStamp = services.NextRefreshStamp();
  // Both branches append to the list, so the old missions have to go first.
  record.CleanCurMission();
  record.rewardProgress = 0;
  record.isDailyMissionTestSet = test;
  ResetChestFlags(record, services);
  if (test) {
    ApplyTestMissionRefresh(record, services, force);
  } else {
    // Overwrites the role and group that an earlier character set may have left.
    record.selectedCharacterRole = -1;
    record.selectedOrderGroup = 0;
    const std::vector<const MissionData*> picks = GetRefreshMissionData(services);
    if (force) LogSelectedMissionsForDebug(picks);
    // The zeros are the order item and the points, which only the character set binds.
    for (const MissionData* row : picks) record.AddCurMission(ConfigToSaveData(record, services, *row, 0, 0));
  }
  services.Save();
}

// Appends and does not save: the caller clears the list before and saves after.
void ApplyTestMissionRefresh(DailyMissionSaveData& record, const DailyMissionServices& services, bool force) {
  const std::vector<const MissionData*> picks = GetRefreshMissionDataTest(services);
  if (force) LogSelectedMissionsForDebug(picks);
  // The first pick with a role decides for the whole set: roles -1, 3, 5 give 3. With no such pick
  // the role stays -1.
  const auto with_role = std::ranges::find_if(picks, [](const MissionData* row) { return row->Role != -1; });
  const int role = with_role == picks.end() ? -1 : (*with_role)->Role;
  const cfg::Tables* tables = services.Tables();
  const int group = tables ? MissionOrders::FindGroupByRole(tables->TbmissionOrder, role) : 0;
  const std::vector<const MissionOrder*> orders =
      tables ? MissionOrders::GetOrdersByGroup(tables->TbmissionOrder, group)
             : std::vector<const MissionOrder*>{};
  record.selectedCharacterRole = role;
  record.selectedOrderGroup = group;
  std::vector<std::string> entries;
  for (size_t i = 0; i < picks.size(); ++i) {
    // Binding is by position: with 5 picks and 3 orders, picks 3 and 4 get item 0 and 0 points.
    // Surplus orders go unused.
    const MissionOrder* order = i < orders.size() ? orders[i] : nullptr;
    const int item = order ? order->Item : 0;
    const int points = order ? std::max(0, order->Points) : 0;
    record.AddCurMission(ConfigToSaveData(record, services, *picks[i], item, points));
    entries.push_back(Format("missionId={0}->orderItem={1},before={2},points={3}", picks[i]->Id, item,
                             order ? order->Before : "", points));
  }
  DebugUtility::Log(kTag, Format("新AB刷新绑定：role={0}, orderGroup={1}, ", role, group) +
                              Format("missionCount={0}, orderCount={1}", picks.size(), orders.size()) +
                              Join(entries, " | "));
}

std::vector<const MissionData*> GetRefreshMissionData(const DailyMissionServices& services) {
  const cfg::Tables* tables = services.Tables();
  return tables ? MissionPool::GetRefreshMissionData(tables->TbMissionData) : MissionPool::Rows{};
}

std::vector<const MissionData*> GetRefreshMissionDataTest(const DailyMissionServices& services) {
  const cfg::Tables* tables = services.Tables();
  return tables ? MissionPool::GetRefreshMissionDataTest(tables->TbMissionData) : MissionPool::Rows{};
}

int64_t GetRefreshRemainSeconds(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  const int64_t stamp =
      record.refreshMissionTimeStamp >= 1 ? record.refreshMissionTimeStamp : services.NextRefreshStamp();
  // A set held back by an unclaimed reward can outlive its stamp; the clamp then gives 0. With
  // stamp 1000, second 940 gives 60 and second 1030 gives 0.
  return std::max<int64_t>(0, stamp - services.Now());
}

void ClearMissionsWhileFeatureClosed(DailyMissionSaveData& record, const DailyMissionServices& services) {
  const bool enabled = services.IsFeatureEnabled();
  const bool pending = record.dailyMissionUnlockGuidePending || record.dailyMissionUnlockContinuePending;
  // Avoids a save when nothing is left to clear, as on a repeated call. Pending guide flags count
  // as something to clear only while the feature is switched off; a player merely below the
  // opening level keeps them.
  if (record.dataList.empty() && record.rewardProgress <= 0 && record.refreshMissionTimeStamp <= 0 &&
      (enabled || !pending)) {
    return;
  }
  record.CleanCurMission();
  record.rewardProgress = 0;
  record.refreshMissionTimeStamp = 0;
  record.isDailyMissionTestSet = false;
  record.selectedCharacterRole = -1;
  record.selectedOrderGroup = 0;
  if (!enabled) {
    record.dailyMissionUnlockGuidePending = false;
    record.dailyMissionUnlockContinuePending = false;
  }
  ResetChestFlags(record, services);
  services.Save();
}

}  // namespace purlwick::daily_missions
