// Confirmation and the points bar: confirming a complete mission adds its points to the bar, up to the day's
// cap, and pays what lies beyond the cap as coins; chests along the bar open at their prices and are claimed
// once per set for the items of their reward text. Claiming spends no points: chests are thresholds on the
// same bar. Only a refresh empties the bar and sets the chests back to unclaimed.
#pragma once

#include <string_view>
#include <vector>

#include "features/missions/model/daily_mission_save_data.h"
#include "features/missions/model/daily_mission_services.h"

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

namespace daily_missions {

using MissionRewards = cfg::Activity::MissionRewards;
using Chests = std::vector<const MissionRewards*>;

// The bar's cap: the character set's bar is longer.
inline constexpr int MaxRewardProgress = 80;
inline constexpr int MaxRewardProgressTest = 100;

inline int GetMaxRewardProgress(const DailyMissionSaveData& record) {
  return record.isDailyMissionTestSet ? MaxRewardProgressTest : MaxRewardProgress;
}
// The bar's points, read within 0..cap.
int GetRewardProgress(const DailyMissionSaveData& record);
// Adds points up to the cap and answers the overflow; with `dispatch_event` announces the bar. Does not save.
int AddRewardProgress(DailyMissionSaveData& record, const DailyMissionServices& services, int points,
                      bool dispatch_event);

// Confirms the first open copy of the mission when it is unlocked and at its target: its points go to the
// bar, the overflow is paid as coins, the record is saved and the confirmation reported to analytics. With
// `dispatch_events` the bar's message goes out, then the mission's.
bool TryConfirmMission(DailyMissionSaveData& record, const DailyMissionServices& services, int mission_id,
                       DailyMissionConfirmResult& result, bool dispatch_events);
// The two messages a confirmation without events owes, for the page to send once its animation has run.
void DispatchMissionConfirmedEvents(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                    int mission_id);

// Every chest row, sorted by Id; a chest's index is its place in this list. Empty without the tables.
Chests GetMissionRewardConfigs(const DailyMissionServices& services);
// Sizes the claimed flags to the chest count; true when that changed them. Does not save.
bool EnsureRewardConfirmedStates(DailyMissionSaveData& record, int reward_count);
int GetRewardUnlockPrice(const DailyMissionSaveData& record, const MissionRewards* chest);
std::vector<DailyMissionRewardSnapshot> GetRewardSnapshots(const DailyMissionSaveData& record,
                                                           const DailyMissionServices& services);
bool CanClaimProgressReward(const DailyMissionSaveData& record, const DailyMissionServices& services,
                            int reward_index);
// A chest can be claimed and would pay: its reward text reads and the catalogue knows every item.
bool HasClaimableProgressReward(const DailyMissionSaveData& record, const DailyMissionServices& services);
std::vector<DailyMissionRewardItem> GetProgressRewardPreviewItems(const DailyMissionServices& services,
                                                                  int reward_index);
int GetProgressRewardConfigId(const DailyMissionServices& services, int reward_index);
std::vector<DailyMissionRewardItem> GetMissionRewardItemsByConfigId(const DailyMissionServices& services,
                                                                    int config_id);
// "id,count" parts joined by ';', or "idddcount" with a four-digit id; unreadable parts are skipped.
std::vector<DailyMissionRewardItem> ParseMissionRewardItems(std::string_view reward);

// Pays a chest that is reached and unclaimed, all its items or none; saves and announces it.
bool TryClaimProgressReward(DailyMissionSaveData& record, const DailyMissionServices& services,
                            int reward_index, std::vector<DailyMissionRewardItem>& granted);
// Claims every claimable chest in chest order; answers the row Ids of those claimed.
bool TryClaimAllClaimableProgressRewards(DailyMissionSaveData& record, const DailyMissionServices& services,
                                         std::vector<int>& claimed_config_ids);

// The most expensive chest; on equal prices the later one.
bool TryGetHighestProgressReward(const DailyMissionSaveData& record, const Chests& chests, int& reward_index,
                                 const MissionRewards*& chest);
bool CanUnlockHighestProgressReward(const DailyMissionSaveData& record, const Chests& chests);
// 2 when the highest chest is already claimed or reached, else 0: analytics' reading before a confirmation.
int GetMissionCompleteMaxUnlockBeforeConfirm(const DailyMissionSaveData& record, const Chests& chests);

}  // namespace daily_missions
}  // namespace purlwick
