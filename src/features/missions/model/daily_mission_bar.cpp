/*
 * Turns confirmed daily missions into points on a reward bar and pays out the chests whose price
 * those points reach. Confirming a mission adds its points up to the bar's maximum and grants the
 * rest as coins; claiming a chest checks the points against its price, grants its items and sets
 * its flag. The bar's state is in the save record passed in: rewardProgress holds the points and
 * rewardConifrmed one claimed flag per chest. A chest is addressed by its index in the Id-sorted
 * list, so the flags must be sized to that list before they are indexed for a claim.
 */
#include "features/missions/model/daily_mission_bar.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/stable_sort.h"
#include "base/strings.h"
#include "features/missions/model/daily_mission_progress.h"
#include "framework/storage/storage_manager.h"
#include "player/message_ids.h"
#include "player/resource_ids.h"

namespace purlwick::daily_missions {
namespace {

constexpr const char* kTag = "DailyMission";
using Messages = MessageIdConfig;

bool IsChestIndex(const Chests& chests, int reward_index) {
  return reward_index >= 0 && reward_index < static_cast<int>(chests.size());
}

// A flag array shorter than the index counts as unclaimed. A negative index is not checked here,
// so callers must rule it out first.
bool IsChestClaimed(const DailyMissionSaveData& record, int reward_index) {
  return reward_index < static_cast<int>(record.rewardConifrmed.size()) &&
         record.rewardConifrmed[reward_index];
}

// The chest's reward reads and every item of it exists, so a claim can pay.
bool CanPay(const DailyMissionServices& services, const MissionRewards& chest) {
  const std::vector<DailyMissionRewardItem> items = ParseMissionRewardItems(chest.Reward);
  // The empty check is needed because all_of is true for an empty list, which would make a chest
  // with an unreadable reward look payable.
  return !items.empty() && std::ranges::all_of(items, [&](const DailyMissionRewardItem& item) {
    return services.KnowsProp(item.PropId);
  });
}

void ReportMissionCompleteAnalytics(const DailyMissionServices& services, int mission_id, int daily_count,
                                    int max_unlock) {
  // The confirm is already saved when this runs, so a std::exception from the report is logged and
  // swallowed, and the confirm still returns true.
  try {
    services.ReportMissionComplete(mission_id, daily_count, max_unlock);
  } catch (const std::exception& error) {
    DebugUtility::LogWarning(kTag, Format("MissionComplete analytics failed: missionId={0}, dailyCount={1}, "
                                          "maxUnlock={2}, exception={3}",
                                          mission_id, daily_count, max_unlock, error.what()));
  }
}

}  // namespace

// Reads go through this clamp because the saved value may be negative or above the current
// maximum. The maximum itself must not be below 0, or std::clamp is undefined.
int GetRewardProgress(const DailyMissionSaveData& record) {
  return std::clamp(record.rewardProgress, 0, GetMaxRewardProgress(record));
}

// Returns the points that did not fit. With a maximum of 100, 95 saved and 10 points, 5 are added,
// 100 is stored and 5 is returned. A saved value already above the maximum is kept, and the whole
// amount comes back as overflow. Negative points count as 0.
int AddRewardProgress(DailyMissionSaveData& record, const DailyMissionServices& services, int points,
                      bool dispatch_event) {
  const int p = std::max(0, points);
  const int have = std::max(0, record.rewardProgress);
  const int added = std::min(std::max(0, GetMaxRewardProgress(record) - have), p);
  record.rewardProgress = have + added;
  if (dispatch_event) services.Send(Messages::ON_DAILY_MISSION_REWARD_PROGRESS_UPDATE, record.rewardProgress);
  return p - added;
}

// Confirmation

bool TryConfirmMission(DailyMissionSaveData& record, const DailyMissionServices& services, int mission_id,
                       DailyMissionConfirmResult& result, bool dispatch_events) {
  // Reset before the first check, so a false return leaves a default result and not the caller's
  // old values.
  result = {};
  // A day may hold a mission twice; the first copy still open is the one confirmed.
  const auto found = std::ranges::find_if(
      record.dataList, [&](const MissionSaveData& m) { return m.id == mission_id && !m.isConfirmed; });
  if (found == record.dataList.end()) return false;
  MissionSaveData& mission = *found;
  if (!IsMissionUnlocked(record, services, &mission) ||
      mission.missionProgress < mission.targetMissionProgress)
    return false;
  const MissionData* row = PoolRow(services, mission_id);
  if (!services.Tables() || !row) return false;

  const Chests chests = GetMissionRewardConfigs(services);
  // CanUnlockHighestProgressReward returns false when the highest chest has no flag yet, so
  // without this sizing the report further down could miss a chest that has just been reached.
  EnsureRewardConfirmedStates(record, static_cast<int>(chests.size()));
  // Must be read before the points are added: it tells whether the highest chest was already
  // reached or claimed without this mission.
  int max_unlock = GetMissionCompleteMaxUnlockBeforeConfirm(record, chests);
  const int old_progress = GetRewardProgress(record);
  const int points = GetMissionRewardPoints(record, services, &mission, row);
  mission.isConfirmed = true;
  TryStartTenthLevelProgressAfterUnlock(record, services);
  const int daily_count = GetConfirmedMissionCount(record);
  const int overflow = AddRewardProgress(record, services, points, dispatch_events);
  // Each point that did not fit is paid as one coin, provided granting is possible.
  if (overflow > 0 && services.CanGrant()) services.Grant(ResourceIdConfig::Coin, overflow);
  result = {mission_id, points, old_progress, GetRewardProgress(record), overflow};
  // The reported value is 2 if the highest chest was reached or claimed before, 1 if this confirm
  // reached it, otherwise 0. With a top price of 100, going from 90 to 100 points gives 1, and the
  // next confirm gives 2.
  if (max_unlock == 0) max_unlock = CanUnlockHighestProgressReward(record, chests) ? 1 : 0;
  if (dispatch_events) services.Send(Messages::ON_DAILY_MISSION_UPDATE, mission_id);
  services.Save();
  ReportMissionCompleteAnalytics(services, mission_id, daily_count, max_unlock);
  return true;
}

// Sends the two events that TryConfirmMission leaves out when dispatch_events is false. Here the
// mission update goes first, while TryConfirmMission sends the progress event first.
void DispatchMissionConfirmedEvents(const DailyMissionSaveData& record, const DailyMissionServices& services,
                                    int mission_id) {
  services.Send(Messages::ON_DAILY_MISSION_UPDATE, mission_id);
  services.Send(Messages::ON_DAILY_MISSION_REWARD_PROGRESS_UPDATE, GetRewardProgress(record));
}

// The chests

Chests GetMissionRewardConfigs(const DailyMissionServices& services) {
  // Holds pointers to the table's rows, not copies, so the list must not outlive the tables.
  // Without tables it is empty.
  Chests chests;
  const cfg::Tables* tables = services.Tables();
  if (!tables) return chests;
  for (const MissionRewards& row : tables->TbMissionRewards.DataList()) chests.push_back(&row);
  // The position after this sort is the reward_index used for claims and for the saved flags. Rows
  // with Ids 3, 1, 2 give index 0 to Id 1, so a new row with a lower Id would shift which chest a
  // saved flag belongs to.
  StableSort(chests, std::less<>(), [](const MissionRewards* chest) { return chest->Id; });
  return chests;
}

// Existing flags keep their positions: {true, false} sized to 3 becomes {true, false, false}, and
// a smaller count drops the flags at the end. True means the record changed, which the claim
// methods use to decide whether to save.
bool EnsureRewardConfirmedStates(DailyMissionSaveData& record, int reward_count) {
  const size_t count = static_cast<size_t>(std::max(0, reward_count));
  if (record.rewardConifrmed.size() == count) return false;
  record.rewardConifrmed.resize(count, false);
  return true;
}

// The record's test flag selects Price1 over Price. A negative price becomes 0, which is reached
// with no points at all.
int GetRewardUnlockPrice(const DailyMissionSaveData& record, const MissionRewards* chest) {
  if (!chest) return 0;
  return std::max(0, record.isDailyMissionTestSet ? chest->Price1 : chest->Price);
}

std::vector<DailyMissionRewardSnapshot> GetRewardSnapshots(const DailyMissionSaveData& record,
                                                           const DailyMissionServices& services) {
  std::vector<DailyMissionRewardSnapshot> snapshots;
  const Chests chests = GetMissionRewardConfigs(services);
  const int points = GetRewardProgress(record);
  for (size_t i = 0; i < chests.size(); ++i) {
    const bool claimed = IsChestClaimed(record, static_cast<int>(i));
    const int price = GetRewardUnlockPrice(record, chests[i]);
    // Reaching the price exactly is enough. CanClaim covers only points and the claimed flag, not
    // whether the reward text can be read or its items exist.
    snapshots.push_back({static_cast<int>(i), chests[i]->Id, price, claimed, !claimed && points >= price});
  }
  return snapshots;
}

bool CanClaimProgressReward(const DailyMissionSaveData& record, const DailyMissionServices& services,
                            int reward_index) {
  const std::vector<DailyMissionRewardSnapshot> chests = GetRewardSnapshots(record, services);
  return reward_index >= 0 && reward_index < static_cast<int>(chests.size()) && chests[reward_index].CanClaim;
}

// Stricter than CanClaimProgressReward: the chest must also be payable, so a chest with a broken
// reward does not count as claimable here.
bool HasClaimableProgressReward(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  const Chests chests = GetMissionRewardConfigs(services);
  return std::ranges::any_of(GetRewardSnapshots(record, services),
                             [&](const DailyMissionRewardSnapshot& chest) {
                               return chest.CanClaim && CanPay(services, *chests[chest.RewardIndex]);
                             });
}

std::vector<DailyMissionRewardItem> GetProgressRewardPreviewItems(const DailyMissionServices& services,
                                                                  int reward_index) {
  const Chests chests = GetMissionRewardConfigs(services);
  if (!IsChestIndex(chests, reward_index)) return {};
  return ParseMissionRewardItems(chests[reward_index]->Reward);
}

// Gives 0 for an index outside the list.
int GetProgressRewardConfigId(const DailyMissionServices& services, int reward_index) {
  const Chests chests = GetMissionRewardConfigs(services);
  return IsChestIndex(chests, reward_index) ? chests[reward_index]->Id : 0;
}

std::vector<DailyMissionRewardItem> GetMissionRewardItemsByConfigId(const DailyMissionServices& services,
                                                                    int config_id) {
  for (const MissionRewards* chest : GetMissionRewardConfigs(services)) {
    if (chest->Id == config_id) return ParseMissionRewardItems(chest->Reward);
  }
  return {};
}

// Reads entries separated by semicolons, each either "id,count" or a four-digit id with the count
// directly behind it. "1001,5;10023" gives 5 of 1001 and 3 of 1002. A malformed entry, or one with
// an id or count below 1, is skipped while the others are kept, so an empty result means nothing
// could be read.
std::vector<DailyMissionRewardItem> ParseMissionRewardItems(std::string_view reward) {
  std::vector<DailyMissionRewardItem> items;
  for (const std::string& raw : Split(reward, ';')) {
    const std::string_view part = Trim(raw);
    if (part.empty()) continue;
    const std::vector<std::string> pieces = Split(part, ',');
    if (pieces.size() == 2) {
      const std::optional<int> id = ParseInt(pieces[0]);
      const std::optional<int> count = ParseInt(pieces[1]);
      if (id && count && *id >= 1 && *count >= 1) items.push_back({*id, *count});
      continue;
    }
    // The fused form needs at least five characters, four for the id and one for the count; a bare
    // "1001" is dropped.
    if (pieces.size() == 1 && part.size() >= 5) {
      const std::optional<int> id = ParseInt(part.substr(0, 4));
      const std::optional<int> count = ParseInt(part.substr(4));
      if (id && count && *id >= 1 && *count >= 1) items.push_back({*id, *count});
    }
  }
  return items;
}

// Pays all of a chest's items or none. On false, granted is always empty; on true it lists what
// was paid. The claim takes no points off the bar, so one total can open several chests.
bool TryClaimProgressReward(DailyMissionSaveData& record, const DailyMissionServices& services,
                            int reward_index, std::vector<DailyMissionRewardItem>& granted) {
  granted.clear();
  const Chests chests = GetMissionRewardConfigs(services);
  if (!IsChestIndex(chests, reward_index)) return false;
  // Makes the flag lookup below stay in bounds for every valid reward_index.
  if (EnsureRewardConfirmedStates(record, static_cast<int>(chests.size()))) services.Save();
  const MissionRewards& chest = *chests[reward_index];
  if (record.rewardConifrmed[reward_index] ||
      GetRewardProgress(record) < GetRewardUnlockPrice(record, &chest))
    return false;
  const std::vector<DailyMissionRewardItem> items = ParseMissionRewardItems(chest.Reward);
  if (items.empty()) {
    DebugUtility::LogWarning(
        kTag, Format("每日任务宝箱奖励配置为空或格式错误：id={0}, reward={1}", chest.Id, chest.Reward));
    return false;
  }
  if (!services.CanGrant()) return false;
  // Every item is checked before the first grant, so an unknown prop late in the list cannot leave
  // the chest half paid.
  for (const DailyMissionRewardItem& item : items) {
    if (!services.KnowsProp(item.PropId)) {
      DebugUtility::LogError(kTag, Format("每日任务宝箱奖励道具不存在，无法领取：rewardId={0}, propId={1}",
                                          chest.Id, item.PropId));
      granted.clear();
      return false;
    }
    granted.push_back(item);
  }
  {
    // The grants, the claimed flag and the save belong in this one scope, and the report and the
    // event follow only after it has closed.
    const SaveTogether together;
    for (const DailyMissionRewardItem& item : granted) services.Grant(item.PropId, item.Count);
    record.rewardConifrmed[reward_index] = true;
    services.Save();
  }
  // The report counts chests from 1, while the event below carries the index from 0.
  services.ReportChestClaim(reward_index + 1);
  services.Send(Messages::ON_DAILY_MISSION_REWARD_UPDATE, reward_index);
  return true;
}

bool TryClaimAllClaimableProgressRewards(DailyMissionSaveData& record, const DailyMissionServices& services,
                                         std::vector<int>& claimed_config_ids) {
  claimed_config_ids.clear();
  if (EnsureRewardConfirmedStates(record, static_cast<int>(GetMissionRewardConfigs(services).size())))
    services.Save();
  std::vector<int> claimable;
  for (const DailyMissionRewardSnapshot& chest : GetRewardSnapshots(record, services)) {
    if (chest.CanClaim) claimable.push_back(chest.RewardIndex);
  }
  // Each chest goes through the full claim checks again, so one that cannot be paid is left out
  // and the rest are still claimed. The caller receives config Ids, not indexes.
  for (int index : claimable) {
    std::vector<DailyMissionRewardItem> granted;
    if (TryClaimProgressReward(record, services, index, granted))
      claimed_config_ids.push_back(GetProgressRewardConfigId(services, index));
  }
  return !claimed_config_ids.empty();
}

// The highest chest

bool TryGetHighestProgressReward(const DailyMissionSaveData& record, const Chests& chests, int& reward_index,
                                 const MissionRewards*& chest) {
  reward_index = -1;
  chest = nullptr;
  for (size_t i = 0; i < chests.size(); ++i) {
    // On equal prices the later chest is the highest.
    if (!chest || GetRewardUnlockPrice(record, chests[i]) >= GetRewardUnlockPrice(record, chest)) {
      chest = chests[i];
      reward_index = static_cast<int>(i);
    }
  }
  return chest != nullptr;
}

bool CanUnlockHighestProgressReward(const DailyMissionSaveData& record, const Chests& chests) {
  int index = -1;
  const MissionRewards* chest = nullptr;
  if (!TryGetHighestProgressReward(record, chests, index, chest)) return false;
  return index < static_cast<int>(record.rewardConifrmed.size()) && !record.rewardConifrmed[index] &&
         GetRewardProgress(record) >= GetRewardUnlockPrice(record, chest);
}

// Gives only 2 or 0; the value 1 is decided by TryConfirmMission once the points are in. A claimed
// chest counts as reached even if its price is now above the current points.
int GetMissionCompleteMaxUnlockBeforeConfirm(const DailyMissionSaveData& record, const Chests& chests) {
  int index = -1;
  const MissionRewards* chest = nullptr;
  if (!TryGetHighestProgressReward(record, chests, index, chest)) return 0;
  return IsChestClaimed(record, index) || GetRewardProgress(record) >= GetRewardUnlockPrice(record, chest)
             ? 2
             : 0;
}

}  // namespace purlwick::daily_missions
