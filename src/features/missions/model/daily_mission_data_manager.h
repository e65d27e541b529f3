// The daily missions' saved record and its manager: the open rule and the front of every rule on the record.
// The rules live beside it as free functions over the record, by concern: the day's missions and their
// progress (daily_mission_progress.h), confirmation and the points bar with its chests (daily_mission_bar.h),
// the day's refresh (daily_mission_refresh.h), the first-unlock guide (daily_mission_guide.h), home's button
// (daily_mission_home_texts.h) and the debug page's operations (daily_mission_debug.h). The manager hands
// them its record and the running game (DailyMissionServices); it keeps only what is not saved: the judges
// and the level-start snapshot. Lives for the whole run; start-up binds it after the player's level record.
//
// Every change that matters is saved before the operation returns, then its message goes out; listeners run
// synchronously, inside the operation, and may call back in. Without a record every query gives its neutral
// answer and no operation changes anything.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/missions/model/daily_mission_bar.h"
#include "features/missions/model/daily_mission_progress.h"
#include "features/missions/model/daily_mission_save_data.h"
#include "features/missions/model/daily_mission_services.h"
#include "features/missions/model/mission_checkers.h"
#include "features/missions/model/mission_selection.h"

namespace purlwick {

class DailyMissionDataManager : public DataManagerSingleton<DailyMissionDataManager, DailyMissionSaveData> {
 public:
  using MissionRewards = cfg::Activity::MissionRewards;
  using MissionData = cfg::Activity::MissionData;
  using MissionOrder = cfg::Activity::mission_order;

  static constexpr int TenthLevelMissionId = daily_missions::TenthLevelMissionId;
  static constexpr int MaxRewardProgress = daily_missions::MaxRewardProgress;
  static constexpr int MaxRewardProgressTest = daily_missions::MaxRewardProgressTest;
  static constexpr const char* RewardPropertyChangeSource = "daily_mission";

  DailyMissionDataManager();

  // May refresh the set at once.
  void Init(const std::string& file_name) override;
  const DailyMissionSaveData* Data() const { return m_Data.get(); }
  // For the debug tools and tests, which change it and then save.
  DailyMissionSaveData& Record() { return *m_Data; }

  // Lifecycle and availability: what the rules' services read.
  static bool IsDailyMissionFeatureEnabled();
  static bool IsDailyMissionTestFeatureEnabled();
  static int GetOpenLevel();
  static bool IsDailyMissionOpen();
  static bool CanShowSettlementMissionItem() { return IsDailyMissionOpen(); }
  bool IsCurrentDailyMissionTestSet() const { return m_Data && m_Data->isDailyMissionTestSet; }
  int GetMaxRewardProgress() const { return daily_missions::GetMaxRewardProgress(RecordOrEmpty()); }
  int GetSelectedOrderGroup() const { return m_Data ? m_Data->selectedOrderGroup : 0; }
  int GetDisplayCharacterRole() const;
  int GetLegacyDisplayCharacterRole() const;
  bool HasIosControlOrLegacyMissionSave() const;
  static bool ShouldDiscardIosControlSaveForNewTest() { return false; }

  // Missions and progress (daily_mission_progress.h).
  std::vector<MissionSaveData> GetCurrentMissionSnapshots() const { return RecordOrEmpty().dataList; }
  // The live record of the first mission with the id, or null.
  MissionSaveData* GetMissionDataByID(int mission_id);
  MissionSaveData* FindMissionByOrderItem(int order_item);
  bool IsOrderItemClaimed(int order_item) const;
  std::vector<MissionSaveData*> GetCurDailyMissionsByType(MissionType type);
  bool IsMissionUnlocked(const MissionSaveData* mission) const;
  bool IsMissionUnlocked(int mission_id) { return IsMissionUnlocked(GetMissionDataByID(mission_id)); }
  static bool IsFeatureConditionUnlocked(int mission_id);
  const MissionOrder* GetBoundOrder(const MissionSaveData* mission) const;
  int GetMissionRewardPoints(int mission_id);
  int GetMissionRewardPoints(const MissionSaveData* mission, const MissionData* row) const;
  void AddMissionProgress(MissionType type, int progress, MissionArgs args);
  void UpdateTenthLevelMissionProgress(int current_level);
  static int GetNextTenLevelTarget(int current_level) {
    return daily_missions::GetNextTenLevelTarget(current_level);
  }
  static bool IsMissionCompletedOrClaimable(const MissionSaveData* mission) {
    return daily_missions::IsMissionCompletedOrClaimable(mission);
  }
  int GetConfirmedMissionCount() const;
  bool AreAllMissionsConfirmed() const;
  bool HasClaimableMissionReward() const;
  MissionSaveData ConfigToSaveData(const MissionData& row, int order_item, int reward_points) const;

  // Confirmation (daily_mission_bar.h).
  bool TryConfirmMission(int mission_id, DailyMissionConfirmResult& result, bool dispatch_events);
  void ConfirmMission(int mission_id);
  void DispatchMissionConfirmedEvents(int mission_id) const;

  // The points bar and its chests (daily_mission_bar.h).
  int GetRewardProgress() const { return daily_missions::GetRewardProgress(RecordOrEmpty()); }
  int AddRewardProgress(int points, bool dispatch_event);
  std::vector<const MissionRewards*> GetMissionRewardConfigs() const;
  bool EnsureRewardConfirmedStates(int reward_count);
  int GetRewardUnlockPrice(const MissionRewards* chest) const;
  std::vector<DailyMissionRewardSnapshot> GetRewardSnapshots() const;
  bool CanClaimProgressReward(int reward_index) const;
  bool HasClaimableProgressReward() const;
  std::vector<DailyMissionRewardItem> GetProgressRewardPreviewItems(int reward_index) const;
  int GetProgressRewardConfigId(int reward_index) const;
  std::vector<DailyMissionRewardItem> GetMissionRewardItemsByConfigId(int config_id) const;
  static std::vector<DailyMissionRewardItem> ParseMissionRewardItems(std::string_view reward) {
    return daily_missions::ParseMissionRewardItems(reward);
  }
  bool TryClaimProgressReward(int reward_index, std::vector<DailyMissionRewardItem>& granted);
  bool TryClaimAllClaimableProgressRewards(std::vector<int>& claimed_config_ids);
  void GetProgressReward(int reward_index);
  bool TryGetHighestProgressReward(const std::vector<const MissionRewards*>& chests, int& reward_index,
                                   const MissionRewards*& chest) const;
  bool CanUnlockHighestProgressReward(const std::vector<const MissionRewards*>& chests) const;
  int GetMissionCompleteMaxUnlockBeforeConfirm(const std::vector<const MissionRewards*>& chests) const;

  // Refresh and timing (daily_mission_refresh.h).
  bool IsDailyMissionResetDue() const;
  bool CanRefreshDailyMission() const;
  void TryRefreshDailyMission() { ResetDailyMission(false); }
  void ResetDailyMission(bool force);
  static int64_t GetNextDailyRefreshTimestamp();
  int64_t GetRefreshRemainSeconds() const;
  static std::string FormatRefreshRemainText(int64_t remain_seconds);
  void ClearMissionsWhileFeatureClosed();

  // The home screen (daily_mission_home_texts.h).
  bool ShouldShowHomeEntryRedDot() const;
  std::string GetHomeEntryTimeText(bool prefer_mission_label) const;

  // The level-start snapshot, in memory only.
  void CaptureLevelStartMissionSnapshot();
  bool HasLevelStartMissionSnapshot() const { return level_start_completed_.has_value(); }
  bool WasMissionCompletedAtLevelStart(int mission_id) const;

  // The first-unlock guide's flags; they move one way only (daily_mission_guide.h).
  bool TryPrepareFirstUnlockGuideAtReachedLevel(int level, bool mark_settlement_continue);
  bool TryPrepareFirstUnlockGuide();
  bool EnsureFirstUnlockGuidePendingOnHomeEnter();
  bool TryPrepareFirstUnlockGuideAfterMainLevelComplete(int level_id_at_complete);
  bool ShouldShowUnlockContinueOnSettlement() const;
  void ConsumeUnlockContinuePending();
  bool CanShowFirstUnlockGuideOnHome() const;
  bool ShouldSkipUnlockHelpAndShowEntrance() const;
  bool CanEnqueueFirstUnlockEntranceGuideOnHome() const;
  bool CanShowFirstUnlockEntranceGuideOnHome() const;
  void MarkDailyMissionHelpShown();
  void MarkFirstUnlockGuideShown();
  void MarkFirstUnlockEntranceGuideShown();

  // The pickers of the loaded pool, and the binding of a character day (daily_mission_refresh.h).
  std::vector<const MissionData*> GetRefreshMissionData() const;
  std::vector<const MissionData*> GetRefreshMissionDataTest() const;
  void ApplyTestMissionRefresh(bool force);

  // The debug page's (daily_mission_debug.h).
  bool AddMissionForDebug(int mission_id);
  int AddMissionsInGroupForDebug(int group);
  bool SetMissionProgressForDebug(int mission_id, int progress);
  int CompleteAllMissionsForDebug();
  bool CompleteMissionByOrderItemForDebug(int order_item);
  bool SetMissionProgressByOrderItemForDebug(int order_item, int progress);
  bool SetRewardProgressForDebug(int reward_progress);
  void RefreshDailyMissionsForDebug() { ResetDailyMission(true); }
  void SimulateCrossDayForDebug();
  void LogRandomMissionSelectionForDebug() const;
  void LogCurrentMissionsForDebug();
  static void LogSelectedMissionsForDebug(const std::vector<const MissionData*>& selected);

 private:
  // The record, or an empty one while unbound: the queries whose neutral answer is the empty record's read
  // it.
  const DailyMissionSaveData& RecordOrEmpty() const;
  // One judge for each mission type, made at load.
  void InitCheckers() { m_Checkers = MakeMissionCheckers(); }

  // The running game as the rules reach it; the record is saved through this manager.
  std::unique_ptr<const DailyMissionServices> services_;
  MissionCheckers m_Checkers;
  std::optional<std::map<int, bool>> level_start_completed_;
};

}  // namespace purlwick
