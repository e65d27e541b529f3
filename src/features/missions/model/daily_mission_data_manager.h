// The daily missions' rules on their saved record: the open rule, the daily refresh at local midnight,
// progress counting through the judges, confirmation into the points bar, the chests along it, the
// level-start snapshot for the win screen, the home entry's texts, the first-unlock guide's flags and the
// debug operations. Lives for the whole run; start-up binds it after the player's level record.
//
// Every change that matters is saved before the operation returns, then its message goes out; listeners run
// synchronously, inside the operation, and may call back in.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/missions/model/daily_mission_save_data.h"
#include "features/missions/model/mission_checkers.h"
#include "features/missions/model/mission_selection.h"

namespace purlwick {

struct DailyMissionRewardItem {
  int PropId = 0;
  int Count = 0;
  bool operator==(const DailyMissionRewardItem&) const = default;
};

struct DailyMissionRewardSnapshot {
  int RewardIndex = 0;
  int RewardId = 0;
  int Price = 0;
  bool IsClaimed = false;
  bool CanClaim = false;
};

struct DailyMissionConfirmResult {
  int MissionId = 0;
  int RewardPoints = 0;
  int OldProgress = 0;
  int NewProgress = 0;
  int OverflowCoins = 0;
  bool operator==(const DailyMissionConfirmResult&) const = default;
};

class DailyMissionDataManager : public DataManagerSingleton<DailyMissionDataManager, DailyMissionSaveData> {
 public:
  using MissionRewards = cfg::Activity::MissionRewards;
  using MissionData = cfg::Activity::MissionData;
  using MissionOrder = cfg::Activity::mission_order;

  static constexpr int TenthLevelMissionId = 104;
  static constexpr int MaxRewardProgress = 80;
  static constexpr int MaxRewardProgressTest = 100;
  static constexpr const char* RewardPropertyChangeSource = "daily_mission";

  // May refresh the set at once.
  void Init(const std::string& file_name) override;
  const DailyMissionSaveData* Data() const { return m_Data.get(); }
  // For the debug tools and tests, which change it and then save.
  DailyMissionSaveData& Record() { return *m_Data; }

  // Lifecycle and availability.
  static bool IsDailyMissionFeatureEnabled();
  static bool IsDailyMissionTestFeatureEnabled();
  static int GetOpenLevel();
  static bool IsDailyMissionOpen();
  static bool CanShowSettlementMissionItem() { return IsDailyMissionOpen(); }
  bool IsCurrentDailyMissionTestSet() const { return m_Data && m_Data->isDailyMissionTestSet; }
  int GetMaxRewardProgress() const {
    return IsCurrentDailyMissionTestSet() ? MaxRewardProgressTest : MaxRewardProgress;
  }
  int GetSelectedOrderGroup() const { return m_Data ? m_Data->selectedOrderGroup : 0; }
  int GetDisplayCharacterRole() const;
  int GetLegacyDisplayCharacterRole() const;
  bool HasIosControlOrLegacyMissionSave() const;
  static bool ShouldDiscardIosControlSaveForNewTest() { return false; }

  // Missions and progress.
  std::vector<MissionSaveData> GetCurrentMissionSnapshots() const;
  // The live record of the first mission with the id, or null.
  MissionSaveData* GetMissionDataByID(int mission_id);
  MissionSaveData* FindMissionByOrderItem(int order_item);
  bool IsOrderItemClaimed(int order_item) const;
  std::vector<MissionSaveData*> GetCurDailyMissionsByType(MissionType type);
  bool IsMissionUnlocked(const MissionSaveData* mission) const;
  bool IsMissionUnlocked(int mission_id);
  static bool IsFeatureConditionUnlocked(int mission_id);
  const MissionOrder* GetBoundOrder(const MissionSaveData* mission) const;
  int GetMissionRewardPoints(int mission_id);
  int GetMissionRewardPoints(const MissionSaveData* mission, const MissionData* row) const;
  void AddMissionProgress(MissionType type, int progress, MissionArgs args);
  void UpdateTenthLevelMissionProgress(int current_level);
  static int GetNextTenLevelTarget(int current_level);
  static bool IsMissionCompletedOrClaimable(const MissionSaveData* mission);
  int GetConfirmedMissionCount() const;
  bool AreAllMissionsConfirmed() const;
  bool HasClaimableMissionReward() const;
  MissionSaveData ConfigToSaveData(const MissionData& row, int order_item, int reward_points) const;

  // Confirmation.
  bool TryConfirmMission(int mission_id, DailyMissionConfirmResult& result, bool dispatch_events);
  void ConfirmMission(int mission_id);
  void DispatchMissionConfirmedEvents(int mission_id) const;

  // The points bar and its chests.
  int GetRewardProgress() const;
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
  static std::vector<DailyMissionRewardItem> ParseMissionRewardItems(std::string_view reward);
  bool TryClaimProgressReward(int reward_index, std::vector<DailyMissionRewardItem>& granted);
  bool TryClaimAllClaimableProgressRewards(std::vector<int>& claimed_config_ids);
  void GetProgressReward(int reward_index);
  bool TryGetHighestProgressReward(const std::vector<const MissionRewards*>& chests, int& reward_index,
                                   const MissionRewards*& chest) const;
  bool CanUnlockHighestProgressReward(const std::vector<const MissionRewards*>& chests) const;
  int GetMissionCompleteMaxUnlockBeforeConfirm(const std::vector<const MissionRewards*>& chests) const;

  // Refresh and timing.
  bool IsDailyMissionResetDue() const;
  bool CanRefreshDailyMission() const;
  void TryRefreshDailyMission() { ResetDailyMission(false); }
  void ResetDailyMission(bool force);
  static int64_t GetNextDailyRefreshTimestamp();
  int64_t GetRefreshRemainSeconds() const;
  static std::string FormatRefreshRemainText(int64_t remain_seconds);
  void ClearMissionsWhileFeatureClosed();

  // The home screen.
  bool ShouldShowHomeEntryRedDot() const {
    return HasClaimableMissionReward() || HasClaimableProgressReward();
  }
  std::string GetHomeEntryTimeText(bool prefer_mission_label) const;

  // The level-start snapshot, in memory only.
  void CaptureLevelStartMissionSnapshot();
  bool HasLevelStartMissionSnapshot() const { return level_start_completed_.has_value(); }
  bool WasMissionCompletedAtLevelStart(int mission_id) const;

  // The first-unlock guide's flags; they move one way only.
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

  // The pickers of the loaded pool, and the binding of a character day.
  std::vector<const MissionData*> GetRefreshMissionData() const;
  std::vector<const MissionData*> GetRefreshMissionDataTest() const;
  void ApplyTestMissionRefresh(bool force);

  // The debug page's.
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
  // Claimable and able to be confirmed: the ones that keep the day's set from being replaced and that the red
  // dot calls the player to.
  bool CanBeConfirmed(const MissionSaveData& mission) const;
  // The chest's reward reads and every item of it exists, so a claim can pay.
  bool CanPay(const MissionRewards& chest) const;
  bool IsClaimable(const MissionSaveData& mission) const;
  void TryStartTenthLevelProgressAfterUnlock();
  bool ShouldInitTenthLevelProgress(int order_item) const;
  void ReportMissionCompleteAnalytics(int mission_id, int daily_count, int max_unlock) const;
  void SaveAndSend(int message);

  MissionCheckers m_Checkers;
  std::optional<std::map<int, bool>> level_start_completed_;
};

}  // namespace purlwick
