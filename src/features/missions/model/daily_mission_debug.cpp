/*
 * Edits the day's record by hand and writes readable summaries of it to the log. The edits look a
 * mission up by id or order item, change it in place, and only then have services save and send
 * the message, so listeners meet the finished state. Locks are not checked on the way: a mission
 * still waiting behind a prerequisite can be given progress too. The logs leave the record alone
 * and take points and lock state from the progress code, so they agree with its rules.
 */
#include "features/missions/model/daily_mission_debug.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "features/missions/model/daily_mission_bar.h"
#include "features/missions/model/daily_mission_progress.h"
#include "features/missions/model/daily_mission_refresh.h"
#include "features/missions/model/mission_selection.h"
#include "player/message_ids.h"

namespace purlwick::daily_missions {
namespace {

constexpr const char* kTag = "DailyMission";
using Messages = MessageIdConfig;

const char* Bool(bool value) { return value ? "True" : "False"; }

// Raises an open mission to its target; false when it is confirmed or already there.
bool Complete(MissionSaveData& mission) {
  // A negative target counts as 0, so with target -2 and progress 0 there is nothing to raise.
  // With target 5, progress 3 becomes 5, while 7 stays 7 because progress is never lowered here.
  const int target = std::max(0, mission.targetMissionProgress);
  if (mission.isConfirmed || mission.missionProgress >= target) return false;
  mission.missionProgress = target;
  return true;
}

bool SetProgress(MissionSaveData* mission, const DailyMissionServices& services, int progress) {
  if (!mission) return false;
  // Limited at the lower end only: -3 is stored as 0, but 12 on a target of 5 stays 12. Confirmed
  // missions are written as well, and the save and message follow even when the number is the
  // same.
  mission->missionProgress = std::max(0, progress);
  services.SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return true;
}

}  // namespace

bool AddMissionForDebug(DailyMissionSaveData& record, const DailyMissionServices& services, int mission_id) {
  const MissionData* row = PoolRow(services, mission_id);
  // Both lookups must pass: an id already in the day would give two entries that a lookup by id
  // can't tell apart, and without a pool row there is nothing to build from.
  if (GetMissionDataByID(record, mission_id) || !row) return false;
  // Order item 0 binds the mission to no order row. In the test set it therefore has no
  // prerequisites and, with 0 stored points, is worth 0; in the normal set its worth still comes
  // from the pool row.
  record.AddCurMission(ConfigToSaveData(record, services, *row, 0, 0));
  services.SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return true;
}

int AddMissionsInGroupForDebug(DailyMissionSaveData& record, const DailyMissionServices& services,
                               int group) {
  const cfg::Tables* tables = services.Tables();
  if (!tables) return 0;
  int added = 0;
  for (const MissionData& row : tables->TbMissionData.DataList()) {
    if (row.Group != group || GetMissionDataByID(record, row.Id)) continue;
    record.AddCurMission(ConfigToSaveData(record, services, row, 0, 0));
    ++added;
  }
  // One save and one message cover the whole group, and a group with nothing to add causes
  // neither.
  if (added > 0) services.SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return added;
}

bool SetMissionProgressForDebug(DailyMissionSaveData& record, const DailyMissionServices& services,
                                int mission_id, int progress) {
  // An unknown id arrives as null, which SetProgress turns into false without saving.
  return SetProgress(GetMissionDataByID(record, mission_id), services, progress);
}

int CompleteAllMissionsForDebug(DailyMissionSaveData& record, const DailyMissionServices& services) {
  int raised = 0;
  // Of three missions, one at 3/5, one at 5/5 and one confirmed, just the first is raised and the
  // answer is 1.
  for (MissionSaveData& mission : record.dataList) raised += Complete(mission) ? 1 : 0;
  if (raised > 0) services.SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return raised;
}

bool CompleteMissionByOrderItemForDebug(DailyMissionSaveData& record, const DailyMissionServices& services,
                                        int order_item) {
  MissionSaveData* mission = FindMissionByOrderItem(record, order_item);
  // The null test must come first, since Complete takes a reference. Order items of 0 or less find
  // nothing and end here as well.
  if (!mission || !Complete(*mission)) return false;
  services.SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return true;
}

bool SetMissionProgressByOrderItemForDebug(DailyMissionSaveData& record, const DailyMissionServices& services,
                                           int order_item, int progress) {
  return SetProgress(FindMissionByOrderItem(record, order_item), services, progress);
}

bool SetRewardProgressForDebug(DailyMissionSaveData& record, const DailyMissionServices& services,
                               int reward_progress) {
  // With a maximum of 100, 130 becomes 100 and -5 becomes 0. std::clamp needs an upper bound that
  // is not below the lower one.
  record.rewardProgress = std::clamp(reward_progress, 0, GetMaxRewardProgress(record));
  services.Save();
  // This message carries a value, so it is sent separately from the save; the number is the
  // clamped one, not the one asked for.
  services.Send(Messages::ON_DAILY_MISSION_REWARD_PROGRESS_UPDATE, record.rewardProgress);
  return true;
}

void SimulateCrossDayForDebug(DailyMissionSaveData& record, const DailyMissionServices& services) {
  // The stamp has to move before the reset is called, so that the reset meets a refresh time
  // already behind the present. Nothing is saved here directly.
  record.refreshMissionTimeStamp = services.Now() - 1;
  ResetDailyMission(record, services, false);
}

void LogRandomMissionSelectionForDebug(const DailyMissionServices& services) {
  if (!services.Tables()) {
    DebugUtility::LogWarning(kTag, "随机任务预览失败：任务配置未加载。");
    return;
  }
  // The generator's state is kept before the picker runs and put back on both ways out. Without
  // that, draws made for a preview would change what the next draws in play give.
  const uint64_t state = Random::Global().State();
  std::vector<const MissionData*> picks;
  try {
    // The feature switch chooses the picker, not a record's own test-set flag, so the preview can
    // show test picks while the current day is still a normal one.
    picks = services.IsTestFeatureEnabled() ? GetRefreshMissionDataTest(services)
                                            : GetRefreshMissionData(services);
  } catch (...) {
    // A throwing picker may have drawn already, so the state is restored before the exception goes
    // on to the caller.
    Random::Global() = Random(state);
    throw;
  }
  Random::Global() = Random(state);
  std::vector<std::string> entries;
  for (size_t i = 0; i < picks.size(); ++i) {
    entries.push_back(Format("#{0}:id={1},group={2},weight={3},points={4}", i + 1, picks[i]->Id,
                             picks[i]->Group, picks[i]->Weight, picks[i]->Points));
  }
  DebugUtility::Log(kTag, Format("随机任务预览：count={0}, totalPoints={1}", picks.size(),
                                 MissionPool::SumMissionPoints(picks)) +
                              Join(entries, " | "));
}

void LogCurrentMissionsForDebug(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  // An empty day gets its own line with the refresh stamp, which the fuller line below leaves out.
  if (record.dataList.empty()) {
    DebugUtility::Log(kTag, "当前任务：空" +
                                Format("open={0}, feature={1}, ", Bool(services.IsOpen()),
                                       Bool(services.IsFeatureEnabled())) +
                                Format("testSet={0}, ", Bool(record.isDailyMissionTestSet)) +
                                Format("role={0}, ", record.selectedCharacterRole) +
                                Format("orderGroup={0}, ", record.selectedOrderGroup) +
                                Format("rewardProgress={0}, ", record.rewardProgress) +
                                Format("refreshTs={0}", record.refreshMissionTimeStamp));
    return;
  }
  int config_points = 0;
  std::vector<std::string> entries;
  for (size_t i = 0; i < record.dataList.size(); ++i) {
    const MissionSaveData& mission = record.dataList[i];
    // A mission whose pool row is gone is still listed: in the normal set its null row gives 0
    // points. Confirmed and locked missions add to the sum too.
    const int points = GetMissionRewardPoints(record, services, &mission, PoolRow(services, mission.id));
    config_points += points;
    // Same test as IsMissionCompletedOrClaimable, so a mission at 0/0 reads InProgress. The lock
    // plays no part: a locked mission at 5/5 reads Claimable next to unlocked=False.
    const char* state =
        mission.isConfirmed ? "Confirmed"
        : mission.targetMissionProgress >= 1 && mission.missionProgress >= mission.targetMissionProgress
            ? "Claimable"
            : "InProgress";
    entries.push_back(
        Format("#{0}:id={1},type={2},checkType={3},", i + 1, mission.id, mission.type, mission.checkType) +
        Format("progress={0}/{1},", mission.missionProgress, mission.targetMissionProgress) +
        Format("points={0},orderItem={1},unlocked={2},", points, mission.orderItem,
               Bool(IsMissionUnlocked(record, services, &mission))) +
        "state=" + state);
  }
  DebugUtility::Log(
      kTag,
      Format("当前任务：count={0}, rewardProgress={1}, ", record.dataList.size(), record.rewardProgress) +
          Format("configPoints={0}, open={1}, ", config_points, Bool(services.IsOpen())) +
          Format("testSet={0}, ", Bool(record.isDailyMissionTestSet)) +
          Format("role={0}, orderGroup={1}", record.selectedCharacterRole, record.selectedOrderGroup) +
          Join(entries, " | "));
}

void LogSelectedMissionsForDebug(const std::vector<const MissionData*>& selected) {
  if (selected.empty()) {
    DebugUtility::Log(kTag, "Debug刷新任务：未随出任何任务。");
    return;
  }
  std::vector<std::string> entries;
  for (size_t i = 0; i < selected.size(); ++i) {
    // Entries must not be null. The points shown are the pool row's raw value, without the floor
    // of 0 that GetMissionRewardPoints applies.
    const MissionData& row = *selected[i];
    entries.push_back(
        Format("#{0}:id={1},group={2},weight={3},", i + 1, row.Id, row.Group, row.Weight) +
        Format("points={0},everyday={1},condition={2}", row.Points, Bool(row.Everyday), row.Condition));
  }
  DebugUtility::Log(kTag, Format("Debug刷新任务：count={0}, totalPoints={1}", selected.size(),
                                 MissionPool::SumMissionPoints(selected)) +
                              Join(entries, " | "));
}

}  // namespace purlwick::daily_missions
