#include "features/missions/model/daily_mission_data_manager.h"

#include <algorithm>
#include <exception>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "base/stable_sort.h"
#include "base/strings.h"
#include "engine/text/localization.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/config_helper.h"
#include "player/message_ids.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = "DailyMission";
using Messages = MessageIdConfig;

const cfg::Tables* Tables() { return ConfigLoadManager::TablesOrNull(); }

const cfg::Activity::MissionData* PoolRow(int id) {
  const cfg::Tables* tables = Tables();
  return tables ? tables->TbMissionData.GetOrDefault(id) : nullptr;
}

int PlayerLevel() {
  return UserLevelDataModelManager::InstanceOrNull() ? UserLevelDataModelManager::Instance().GetLevelId() : 0;
}

void Send(int message) {
  if (MessageManager::HasInstance()) MessageManager::Instance().SendMessage(message);
}
void Send(int message, int payload) {
  if (MessageManager::HasInstance()) MessageManager::Instance().SendMessage(message, payload);
}

const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

void DailyMissionDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  if (IsDailyMissionOpen()) TryRefreshDailyMission();
  if (EnsureRewardConfirmedStates(static_cast<int>(GetMissionRewardConfigs().size()))) SaveData(true);
  m_Checkers = MakeMissionCheckers();
}

// Availability

// Without the A/B service the feature is off.
bool DailyMissionDataManager::IsDailyMissionFeatureEnabled() {
  return AbTestManager::HasInstance() &&
         (GameAbData::IsDailyMissions() || AbTestManager::Data()->IsDailyMissionsTest());
}

bool DailyMissionDataManager::IsDailyMissionTestFeatureEnabled() {
  return AbTestManager::HasInstance() && AbTestManager::Data()->IsDailyMissionsTest();
}

int DailyMissionDataManager::GetOpenLevel() {
  return ConfigHelper::GetConstTabValueByKey("daily_missions_start", 0);
}

bool DailyMissionDataManager::IsDailyMissionOpen() {
  return IsDailyMissionFeatureEnabled() && PlayerLevel() >= GetOpenLevel();
}

int DailyMissionDataManager::GetDisplayCharacterRole() const {
  if (IsCurrentDailyMissionTestSet()) return m_Data->selectedCharacterRole;
  return GetLegacyDisplayCharacterRole();
}

int DailyMissionDataManager::GetLegacyDisplayCharacterRole() const {
  if (!m_Data) return -1;
  const MissionData* lowest = nullptr;
  for (const MissionSaveData& mission : m_Data->dataList) {
    const MissionData* row = PoolRow(mission.id);
    if (row && row->Role >= 0 && (!lowest || row->Id < lowest->Id)) lowest = row;
  }
  return lowest ? lowest->Role : -1;
}

bool DailyMissionDataManager::HasIosControlOrLegacyMissionSave() const {
  return m_Data &&
         (!m_Data->dataList.empty() || m_Data->rewardProgress > 0 || m_Data->refreshMissionTimeStamp > 0);
}

// Missions

std::vector<MissionSaveData> DailyMissionDataManager::GetCurrentMissionSnapshots() const {
  return m_Data ? m_Data->dataList : std::vector<MissionSaveData>{};
}

MissionSaveData* DailyMissionDataManager::GetMissionDataByID(int mission_id) {
  if (!m_Data) return nullptr;
  const auto found = std::ranges::find(m_Data->dataList, mission_id, &MissionSaveData::id);
  return found == m_Data->dataList.end() ? nullptr : &*found;
}

MissionSaveData* DailyMissionDataManager::FindMissionByOrderItem(int order_item) {
  if (!m_Data || order_item <= 0) return nullptr;
  const auto found = std::ranges::find(m_Data->dataList, order_item, &MissionSaveData::orderItem);
  return found == m_Data->dataList.end() ? nullptr : &*found;
}

bool DailyMissionDataManager::IsOrderItemClaimed(int order_item) const {
  if (!m_Data || order_item <= 0) return false;
  const auto found = std::ranges::find(m_Data->dataList, order_item, &MissionSaveData::orderItem);
  return found != m_Data->dataList.end() && found->isConfirmed;
}

std::vector<MissionSaveData*> DailyMissionDataManager::GetCurDailyMissionsByType(MissionType type) {
  std::vector<MissionSaveData*> missions;
  if (!m_Data) return missions;
  for (MissionSaveData& mission : m_Data->dataList) {
    if (mission.type == static_cast<int>(type)) missions.push_back(&mission);
  }
  return missions;
}

bool DailyMissionDataManager::IsMissionUnlocked(const MissionSaveData* mission) const {
  if (!mission || !Tables()) return false;
  // A row that has gone from the table counts as having no condition.
  if (!MissionPool::IsMissionUnlocked(PoolRow(mission->id))) return false;
  if (!IsCurrentDailyMissionTestSet()) return true;
  const MissionOrder* order = GetBoundOrder(mission);
  if (!order) return true;
  const std::vector<int> before = MissionOrders::ParseBeforeItems(order->Before);
  if (before.empty()) return true;
  // One confirmed prerequisite is enough.
  return std::ranges::any_of(before, [this](int item) { return IsOrderItemClaimed(item); });
}

bool DailyMissionDataManager::IsMissionUnlocked(int mission_id) {
  return IsMissionUnlocked(GetMissionDataByID(mission_id));
}

bool DailyMissionDataManager::IsFeatureConditionUnlocked(int mission_id) {
  return Tables() && MissionPool::IsMissionUnlocked(PoolRow(mission_id));
}

const DailyMissionDataManager::MissionOrder* DailyMissionDataManager::GetBoundOrder(
    const MissionSaveData* mission) const {
  const cfg::Tables* tables = Tables();
  if (!mission || !m_Data || !tables || mission->orderItem <= 0) return nullptr;
  return MissionOrders::GetOrder(tables->TbmissionOrder, m_Data->selectedOrderGroup, mission->orderItem);
}

int DailyMissionDataManager::GetMissionRewardPoints(int mission_id) {
  return GetMissionRewardPoints(GetMissionDataByID(mission_id), PoolRow(mission_id));
}

int DailyMissionDataManager::GetMissionRewardPoints(const MissionSaveData* mission,
                                                    const MissionData* row) const {
  if (IsCurrentDailyMissionTestSet()) {
    if (!mission) return 0;
    if (const MissionOrder* order = GetBoundOrder(mission)) return std::max(0, order->Points);
    return std::max(0, mission->rewardPoints);
  }
  return row ? std::max(0, row->Points) : 0;
}

bool DailyMissionDataManager::IsClaimable(const MissionSaveData& mission) const {
  return !mission.isConfirmed && IsMissionUnlocked(&mission) &&
         mission.missionProgress >= mission.targetMissionProgress;
}

bool DailyMissionDataManager::CanBeConfirmed(const MissionSaveData& mission) const {
  // A mission whose row has gone, or that has no target for the page to offer a claim at, can never be
  // confirmed: it would keep the day's set for ever and call the player to a claim that isn't there.
  return IsClaimable(mission) && mission.targetMissionProgress >= 1 && PoolRow(mission.id) != nullptr;
}

void DailyMissionDataManager::AddMissionProgress(MissionType type, int progress, MissionArgs args) {
  if (!IsDailyMissionOpen()) return;
  const std::vector<MissionSaveData*> missions = GetCurDailyMissionsByType(type);
  if (missions.empty()) return;
  bool counted = false;
  for (MissionSaveData* mission : missions) {
    if (type == MissionType::MainLevelComplete && mission->id == TenthLevelMissionId) continue;
    if (!IsMissionUnlocked(mission)) continue;
    const auto checker = m_Checkers.find(type);
    if (checker == m_Checkers.end()) {
      DebugUtility::Log(Format("未找到对应类型的Checker {0}", MissionTypeName(type)));
      return;
    }
    if (checker->second->CheckMission(*mission, args)) {
      mission->missionProgress += progress;
      counted = true;
    }
  }
  if (counted) SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
}

void DailyMissionDataManager::UpdateTenthLevelMissionProgress(int current_level) {
  MissionSaveData* mission = GetMissionDataByID(TenthLevelMissionId);
  if (!mission || mission->isConfirmed || !IsMissionUnlocked(mission)) return;
  const int level = std::max(0, current_level);
  if (mission->missionProgress == level) return;
  mission->missionProgress = level;
  SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
}

int DailyMissionDataManager::GetNextTenLevelTarget(int current_level) {
  return std::max(1, current_level) / 10 * 10 + 10;
}

bool DailyMissionDataManager::IsMissionCompletedOrClaimable(const MissionSaveData* mission) {
  return mission && (mission->isConfirmed || (mission->targetMissionProgress >= 1 &&
                                              mission->missionProgress >= mission->targetMissionProgress));
}

int DailyMissionDataManager::GetConfirmedMissionCount() const {
  return m_Data ? static_cast<int>(std::ranges::count(m_Data->dataList, true, &MissionSaveData::isConfirmed))
                : 0;
}

bool DailyMissionDataManager::AreAllMissionsConfirmed() const {
  return !m_Data || std::ranges::all_of(m_Data->dataList, &MissionSaveData::isConfirmed);
}

bool DailyMissionDataManager::HasClaimableMissionReward() const {
  return m_Data && std::ranges::any_of(m_Data->dataList,
                                       [this](const MissionSaveData& m) { return CanBeConfirmed(m); });
}

MissionSaveData DailyMissionDataManager::ConfigToSaveData(const MissionData& row, int order_item,
                                                          int reward_points) const {
  MissionSaveData mission;
  mission.id = row.Id;
  mission.type = row.Type;
  mission.checkParams = row.Checkparam;
  mission.checkType = row.Param;
  mission.orderItem = order_item;
  mission.rewardPoints = reward_points;
  mission.targetMissionProgress = row.Num;
  if (row.Id == TenthLevelMissionId) {
    const int level = PlayerLevel();
    mission.targetMissionProgress = GetNextTenLevelTarget(level);
    mission.missionProgress = ShouldInitTenthLevelProgress(order_item) ? std::max(0, level) : 0;
  }
  return mission;
}

bool DailyMissionDataManager::ShouldInitTenthLevelProgress(int order_item) const {
  const cfg::Tables* tables = Tables();
  if (!m_Data || order_item <= 0 || !m_Data->isDailyMissionTestSet || !tables) return true;
  const MissionOrder* order =
      MissionOrders::GetOrder(tables->TbmissionOrder, m_Data->selectedOrderGroup, order_item);
  return !order || MissionOrders::ParseBeforeItems(order->Before).empty();
}

void DailyMissionDataManager::TryStartTenthLevelProgressAfterUnlock() {
  if (!IsCurrentDailyMissionTestSet()) return;
  MissionSaveData* mission = GetMissionDataByID(TenthLevelMissionId);
  if (!mission || mission->isConfirmed || !IsMissionUnlocked(mission) || mission->missionProgress >= 1)
    return;
  const int level = PlayerLevel();
  mission->targetMissionProgress = GetNextTenLevelTarget(level);
  mission->missionProgress = std::max(0, level);
}

// Confirmation

bool DailyMissionDataManager::TryConfirmMission(int mission_id, DailyMissionConfirmResult& result,
                                                bool dispatch_events) {
  result = {};
  if (!m_Data) return false;
  // A day may hold a mission twice; the first copy still open is the one confirmed.
  const auto found = std::ranges::find_if(
      m_Data->dataList, [&](const MissionSaveData& m) { return m.id == mission_id && !m.isConfirmed; });
  if (found == m_Data->dataList.end()) return false;
  MissionSaveData& mission = *found;
  if (!IsMissionUnlocked(&mission) || mission.missionProgress < mission.targetMissionProgress) return false;
  const MissionData* row = PoolRow(mission_id);
  if (!Tables() || !row) return false;

  const std::vector<const MissionRewards*> chests = GetMissionRewardConfigs();
  EnsureRewardConfirmedStates(static_cast<int>(chests.size()));
  int max_unlock = GetMissionCompleteMaxUnlockBeforeConfirm(chests);
  const int old_progress = GetRewardProgress();
  const int points = GetMissionRewardPoints(&mission, row);
  mission.isConfirmed = true;
  TryStartTenthLevelProgressAfterUnlock();
  const int daily_count = GetConfirmedMissionCount();
  const int overflow = AddRewardProgress(points, dispatch_events);
  if (overflow > 0 && UserPropDataManager::InstanceOrNull() && UserPropDataManager::Instance().IsBound()) {
    UserPropDataManager::Instance().AddProp(ResourceIdConfig::Coin, overflow, RewardPropertyChangeSource,
                                            true, false);
  }
  result = {mission_id, points, old_progress, GetRewardProgress(), overflow};
  if (max_unlock == 0) max_unlock = CanUnlockHighestProgressReward(chests) ? 1 : 0;
  if (dispatch_events) Send(Messages::ON_DAILY_MISSION_UPDATE, mission_id);
  SaveData(true);
  ReportMissionCompleteAnalytics(mission_id, daily_count, max_unlock);
  return true;
}

void DailyMissionDataManager::ReportMissionCompleteAnalytics(int mission_id, int daily_count,
                                                             int max_unlock) const {
  if (!AnalyticsManager::HasInstance()) return;
  try {
    AnalyticsManager::Instance().MissionComplete(mission_id, daily_count, max_unlock);
  } catch (const std::exception& error) {
    DebugUtility::LogWarning(kTag, Format("MissionComplete analytics failed: missionId={0}, dailyCount={1}, "
                                          "maxUnlock={2}, exception={3}",
                                          mission_id, daily_count, max_unlock, error.what()));
  }
}

void DailyMissionDataManager::ConfirmMission(int mission_id) {
  DailyMissionConfirmResult result;
  TryConfirmMission(mission_id, result, true);
}

void DailyMissionDataManager::DispatchMissionConfirmedEvents(int mission_id) const {
  Send(Messages::ON_DAILY_MISSION_UPDATE, mission_id);
  Send(Messages::ON_DAILY_MISSION_REWARD_PROGRESS_UPDATE, GetRewardProgress());
}

// The bar and its chests

int DailyMissionDataManager::GetRewardProgress() const {
  return m_Data ? std::clamp(m_Data->rewardProgress, 0, GetMaxRewardProgress()) : 0;
}

int DailyMissionDataManager::AddRewardProgress(int points, bool dispatch_event) {
  if (!m_Data) return 0;
  const int p = std::max(0, points);
  const int have = std::max(0, m_Data->rewardProgress);
  const int added = std::min(std::max(0, GetMaxRewardProgress() - have), p);
  m_Data->rewardProgress = have + added;
  if (dispatch_event) Send(Messages::ON_DAILY_MISSION_REWARD_PROGRESS_UPDATE, m_Data->rewardProgress);
  return p - added;
}

std::vector<const DailyMissionDataManager::MissionRewards*> DailyMissionDataManager::GetMissionRewardConfigs()
    const {
  std::vector<const MissionRewards*> chests;
  const cfg::Tables* tables = Tables();
  if (!tables) return chests;
  for (const MissionRewards& row : tables->TbMissionRewards.DataList()) chests.push_back(&row);
  StableSort(chests, std::less<>(), [](const MissionRewards* chest) { return chest->Id; });
  return chests;
}

bool DailyMissionDataManager::EnsureRewardConfirmedStates(int reward_count) {
  if (!m_Data) return false;
  const size_t count = static_cast<size_t>(std::max(0, reward_count));
  if (m_Data->rewardConifrmed.size() == count) return false;
  m_Data->rewardConifrmed.resize(count, false);
  return true;
}

int DailyMissionDataManager::GetRewardUnlockPrice(const MissionRewards* chest) const {
  if (!chest) return 0;
  return std::max(0, IsCurrentDailyMissionTestSet() ? chest->Price1 : chest->Price);
}

std::vector<DailyMissionRewardSnapshot> DailyMissionDataManager::GetRewardSnapshots() const {
  std::vector<DailyMissionRewardSnapshot> snapshots;
  const std::vector<const MissionRewards*> chests = GetMissionRewardConfigs();
  const int points = GetRewardProgress();
  for (size_t i = 0; i < chests.size(); ++i) {
    const bool claimed = m_Data && i < m_Data->rewardConifrmed.size() && m_Data->rewardConifrmed[i];
    const int price = GetRewardUnlockPrice(chests[i]);
    snapshots.push_back({static_cast<int>(i), chests[i]->Id, price, claimed, !claimed && points >= price});
  }
  return snapshots;
}

bool DailyMissionDataManager::CanClaimProgressReward(int reward_index) const {
  const std::vector<DailyMissionRewardSnapshot> chests = GetRewardSnapshots();
  return reward_index >= 0 && reward_index < static_cast<int>(chests.size()) && chests[reward_index].CanClaim;
}

bool DailyMissionDataManager::HasClaimableProgressReward() const {
  const std::vector<const MissionRewards*> chests = GetMissionRewardConfigs();
  return std::ranges::any_of(GetRewardSnapshots(), [&](const DailyMissionRewardSnapshot& chest) {
    return chest.CanClaim && CanPay(*chests[chest.RewardIndex]);
  });
}

std::vector<DailyMissionRewardItem> DailyMissionDataManager::GetProgressRewardPreviewItems(
    int reward_index) const {
  const std::vector<const MissionRewards*> chests = GetMissionRewardConfigs();
  if (reward_index < 0 || reward_index >= static_cast<int>(chests.size())) return {};
  return ParseMissionRewardItems(chests[reward_index]->Reward);
}

int DailyMissionDataManager::GetProgressRewardConfigId(int reward_index) const {
  const std::vector<const MissionRewards*> chests = GetMissionRewardConfigs();
  return reward_index >= 0 && reward_index < static_cast<int>(chests.size()) ? chests[reward_index]->Id : 0;
}

std::vector<DailyMissionRewardItem> DailyMissionDataManager::GetMissionRewardItemsByConfigId(
    int config_id) const {
  for (const MissionRewards* chest : GetMissionRewardConfigs()) {
    if (chest->Id == config_id) return ParseMissionRewardItems(chest->Reward);
  }
  return {};
}

std::vector<DailyMissionRewardItem> DailyMissionDataManager::ParseMissionRewardItems(
    std::string_view reward) {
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
    if (pieces.size() == 1 && part.size() >= 5) {
      const std::optional<int> id = ParseInt(part.substr(0, 4));
      const std::optional<int> count = ParseInt(part.substr(4));
      if (id && count && *id >= 1 && *count >= 1) items.push_back({*id, *count});
    }
  }
  return items;
}

bool DailyMissionDataManager::CanPay(const MissionRewards& chest) const {
  const std::vector<DailyMissionRewardItem> items = ParseMissionRewardItems(chest.Reward);
  return !items.empty() && std::ranges::all_of(items, [](const DailyMissionRewardItem& item) {
    return UserPropDataManager::IsRightProp(item.PropId);
  });
}

bool DailyMissionDataManager::TryClaimProgressReward(int reward_index,
                                                     std::vector<DailyMissionRewardItem>& granted) {
  granted.clear();
  const std::vector<const MissionRewards*> chests = GetMissionRewardConfigs();
  if (!m_Data || reward_index < 0 || reward_index >= static_cast<int>(chests.size())) return false;
  if (EnsureRewardConfirmedStates(static_cast<int>(chests.size()))) SaveData(true);
  const MissionRewards& chest = *chests[reward_index];
  if (m_Data->rewardConifrmed[reward_index] || GetRewardProgress() < GetRewardUnlockPrice(&chest))
    return false;
  const std::vector<DailyMissionRewardItem> items = ParseMissionRewardItems(chest.Reward);
  if (items.empty()) {
    DebugUtility::LogWarning(
        kTag, Format("每日任务宝箱奖励配置为空或格式错误：id={0}, reward={1}", chest.Id, chest.Reward));
    return false;
  }
  if (!UserPropDataManager::InstanceOrNull() || !UserPropDataManager::Instance().IsBound()) return false;
  for (const DailyMissionRewardItem& item : items) {
    if (!UserPropDataManager::IsRightProp(item.PropId)) {
      DebugUtility::LogError(kTag, Format("每日任务宝箱奖励道具不存在，无法领取：rewardId={0}, propId={1}",
                                          chest.Id, item.PropId));
      granted.clear();
      return false;
    }
    granted.push_back(item);
  }
  {
    const SaveTogether together;
    for (const DailyMissionRewardItem& item : granted) {
      UserPropDataManager::Instance().AddProp(item.PropId, item.Count, RewardPropertyChangeSource, true);
    }
    m_Data->rewardConifrmed[reward_index] = true;
    SaveData(true);
  }
  if (AnalyticsManager::HasInstance()) AnalyticsManager::Instance().MissionRewardClaim(reward_index + 1);
  Send(Messages::ON_DAILY_MISSION_REWARD_UPDATE, reward_index);
  return true;
}

bool DailyMissionDataManager::TryClaimAllClaimableProgressRewards(std::vector<int>& claimed_config_ids) {
  claimed_config_ids.clear();
  if (!m_Data) return false;
  if (EnsureRewardConfirmedStates(static_cast<int>(GetMissionRewardConfigs().size()))) SaveData(true);
  std::vector<int> claimable;
  for (const DailyMissionRewardSnapshot& chest : GetRewardSnapshots()) {
    if (chest.CanClaim) claimable.push_back(chest.RewardIndex);
  }
  for (int index : claimable) {
    std::vector<DailyMissionRewardItem> granted;
    if (TryClaimProgressReward(index, granted))
      claimed_config_ids.push_back(GetProgressRewardConfigId(index));
  }
  return !claimed_config_ids.empty();
}

void DailyMissionDataManager::GetProgressReward(int reward_index) {
  std::vector<DailyMissionRewardItem> granted;
  TryClaimProgressReward(reward_index, granted);
}

bool DailyMissionDataManager::TryGetHighestProgressReward(const std::vector<const MissionRewards*>& chests,
                                                          int& reward_index,
                                                          const MissionRewards*& chest) const {
  reward_index = -1;
  chest = nullptr;
  for (size_t i = 0; i < chests.size(); ++i) {
    // On equal prices the later chest is the highest.
    if (!chest || GetRewardUnlockPrice(chests[i]) >= GetRewardUnlockPrice(chest)) {
      chest = chests[i];
      reward_index = static_cast<int>(i);
    }
  }
  return chest != nullptr;
}

bool DailyMissionDataManager::CanUnlockHighestProgressReward(
    const std::vector<const MissionRewards*>& chests) const {
  int index = -1;
  const MissionRewards* chest = nullptr;
  if (!m_Data || !TryGetHighestProgressReward(chests, index, chest)) return false;
  return index < static_cast<int>(m_Data->rewardConifrmed.size()) && !m_Data->rewardConifrmed[index] &&
         GetRewardProgress() >= GetRewardUnlockPrice(chest);
}

int DailyMissionDataManager::GetMissionCompleteMaxUnlockBeforeConfirm(
    const std::vector<const MissionRewards*>& chests) const {
  int index = -1;
  const MissionRewards* chest = nullptr;
  if (!m_Data || !TryGetHighestProgressReward(chests, index, chest)) return 0;
  const bool claimed =
      index < static_cast<int>(m_Data->rewardConifrmed.size()) && m_Data->rewardConifrmed[index];
  return claimed || GetRewardProgress() >= GetRewardUnlockPrice(chest) ? 2 : 0;
}

// Refresh

bool DailyMissionDataManager::IsDailyMissionResetDue() const {
  if (!m_Data || m_Data->refreshMissionTimeStamp < 1) return true;
  return TimeUtility::LocalTimeStamp() >= m_Data->refreshMissionTimeStamp;
}

bool DailyMissionDataManager::CanRefreshDailyMission() const {
  if (!IsDailyMissionOpen() || !IsDailyMissionResetDue() || !m_Data) return false;
  // A chest that can never pay keeps its refusal, but not the day's set.
  return !HasClaimableMissionReward() && !HasClaimableProgressReward();
}

void DailyMissionDataManager::ResetDailyMission(bool force) {
  if (!m_Data) return;
  if (!force && !(IsDailyMissionOpen() && CanRefreshDailyMission())) return;
  const bool test = IsDailyMissionTestFeatureEnabled();
  m_Data->refreshMissionTimeStamp = GetNextDailyRefreshTimestamp();
  m_Data->CleanCurMission();
  m_Data->rewardProgress = 0;
  m_Data->isDailyMissionTestSet = test;
  EnsureRewardConfirmedStates(static_cast<int>(GetMissionRewardConfigs().size()));
  m_Data->rewardConifrmed.assign(m_Data->rewardConifrmed.size(), false);
  if (test) {
    ApplyTestMissionRefresh(force);
  } else {
    m_Data->selectedCharacterRole = -1;
    m_Data->selectedOrderGroup = 0;
    const std::vector<const MissionData*> picks = GetRefreshMissionData();
    if (force) LogSelectedMissionsForDebug(picks);
    for (const MissionData* row : picks) m_Data->AddCurMission(ConfigToSaveData(*row, 0, 0));
  }
  SaveData(true);
}

int64_t DailyMissionDataManager::GetNextDailyRefreshTimestamp() {
  return TimeUtility::DateTimeToTimeStamp(WallClock::Today().AddDays(1));
}

int64_t DailyMissionDataManager::GetRefreshRemainSeconds() const {
  const int64_t stamp = m_Data && m_Data->refreshMissionTimeStamp >= 1 ? m_Data->refreshMissionTimeStamp
                                                                       : GetNextDailyRefreshTimestamp();
  return std::max<int64_t>(0, stamp - TimeUtility::LocalTimeStamp());
}

std::string DailyMissionDataManager::FormatRefreshRemainText(int64_t remain_seconds) {
  const int64_t s = std::max<int64_t>(0, remain_seconds);
  if (s >= 3600) return Format("{0}H{1}M", s / 3600, s % 3600 / 60);
  if (s >= 60) return Format("{0}M{1}S", s / 60, s % 60);
  return Format("{0}S", s);
}

void DailyMissionDataManager::ClearMissionsWhileFeatureClosed() {
  if (!m_Data) return;
  const bool enabled = IsDailyMissionFeatureEnabled();
  const bool pending = m_Data->dailyMissionUnlockGuidePending || m_Data->dailyMissionUnlockContinuePending;
  if (m_Data->dataList.empty() && m_Data->rewardProgress <= 0 && m_Data->refreshMissionTimeStamp <= 0 &&
      (enabled || !pending)) {
    return;
  }
  m_Data->CleanCurMission();
  m_Data->rewardProgress = 0;
  m_Data->refreshMissionTimeStamp = 0;
  m_Data->isDailyMissionTestSet = false;
  m_Data->selectedCharacterRole = -1;
  m_Data->selectedOrderGroup = 0;
  if (!enabled) {
    m_Data->dailyMissionUnlockGuidePending = false;
    m_Data->dailyMissionUnlockContinuePending = false;
  }
  EnsureRewardConfirmedStates(static_cast<int>(GetMissionRewardConfigs().size()));
  m_Data->rewardConifrmed.assign(m_Data->rewardConifrmed.size(), false);
  SaveData(true);
}

std::string DailyMissionDataManager::GetHomeEntryTimeText(bool prefer_mission_label) const {
  if (prefer_mission_label) return Localization::Get("home_btn_mission");
  if (ShouldShowHomeEntryRedDot()) return Localization::Get("common_claim");
  if (AreAllMissionsConfirmed()) return FormatRefreshRemainText(GetRefreshRemainSeconds());
  return Localization::Get("home_btn_mission");
}

// The level-start snapshot

void DailyMissionDataManager::CaptureLevelStartMissionSnapshot() {
  if (!IsDailyMissionOpen() || !m_Data) {
    level_start_completed_.reset();
    return;
  }
  std::map<int, bool> completed;
  for (const MissionSaveData& mission : m_Data->dataList)
    completed[mission.id] = IsMissionCompletedOrClaimable(&mission);
  level_start_completed_ = std::move(completed);
}

bool DailyMissionDataManager::WasMissionCompletedAtLevelStart(int mission_id) const {
  if (!level_start_completed_) return true;
  const auto found = level_start_completed_->find(mission_id);
  return found != level_start_completed_->end() && found->second;
}

// The first-unlock guide

bool DailyMissionDataManager::TryPrepareFirstUnlockGuideAtReachedLevel(int level,
                                                                       bool mark_settlement_continue) {
  if (!m_Data || m_Data->hasShownDailyMissionUnlockGuide || !IsDailyMissionFeatureEnabled()) return false;
  if (level < GetOpenLevel())
    return m_Data->dailyMissionUnlockGuidePending || m_Data->dailyMissionUnlockContinuePending;
  bool changed = false;
  if (!m_Data->dailyMissionUnlockGuidePending) changed = m_Data->dailyMissionUnlockGuidePending = true;
  if (mark_settlement_continue && !m_Data->dailyMissionUnlockContinuePending) {
    changed = m_Data->dailyMissionUnlockContinuePending = true;
  }
  if (changed) SaveData(true);
  return true;
}

bool DailyMissionDataManager::TryPrepareFirstUnlockGuide() {
  return TryPrepareFirstUnlockGuideAtReachedLevel(PlayerLevel(), false);
}

bool DailyMissionDataManager::EnsureFirstUnlockGuidePendingOnHomeEnter() {
  return TryPrepareFirstUnlockGuideAtReachedLevel(PlayerLevel(), false);
}

bool DailyMissionDataManager::TryPrepareFirstUnlockGuideAfterMainLevelComplete(int level_id_at_complete) {
  return TryPrepareFirstUnlockGuideAtReachedLevel(level_id_at_complete, true) ||
         TryPrepareFirstUnlockGuideAtReachedLevel(level_id_at_complete + 1, true);
}

bool DailyMissionDataManager::ShouldShowUnlockContinueOnSettlement() const {
  return m_Data && m_Data->dailyMissionUnlockContinuePending && !m_Data->hasShownDailyMissionUnlockGuide &&
         IsDailyMissionFeatureEnabled();
}

void DailyMissionDataManager::ConsumeUnlockContinuePending() {
  if (!m_Data || !m_Data->dailyMissionUnlockContinuePending) return;
  m_Data->dailyMissionUnlockContinuePending = false;
  SaveData(true);
}

bool DailyMissionDataManager::CanShowFirstUnlockGuideOnHome() const {
  return m_Data && m_Data->dailyMissionUnlockGuidePending && !m_Data->hasShownDailyMissionUnlockGuide &&
         !m_Data->hasShownDailyMissionHelp && IsDailyMissionOpen();
}

bool DailyMissionDataManager::ShouldSkipUnlockHelpAndShowEntrance() const {
  return m_Data && m_Data->dailyMissionUnlockGuidePending && !m_Data->hasShownDailyMissionUnlockGuide &&
         m_Data->hasShownDailyMissionHelp && !m_Data->hasShownDailyMissionEntranceGuide &&
         IsDailyMissionOpen();
}

bool DailyMissionDataManager::CanEnqueueFirstUnlockEntranceGuideOnHome() const {
  return m_Data && !m_Data->hasShownDailyMissionEntranceGuide && IsDailyMissionOpen() &&
         (m_Data->dailyMissionUnlockGuidePending || m_Data->hasShownDailyMissionUnlockGuide);
}

bool DailyMissionDataManager::CanShowFirstUnlockEntranceGuideOnHome() const {
  return m_Data && m_Data->hasShownDailyMissionUnlockGuide && !m_Data->hasShownDailyMissionEntranceGuide &&
         IsDailyMissionOpen();
}

void DailyMissionDataManager::MarkDailyMissionHelpShown() {
  if (!m_Data || m_Data->hasShownDailyMissionHelp) return;
  m_Data->hasShownDailyMissionHelp = true;
  SaveData(true);
}

void DailyMissionDataManager::MarkFirstUnlockGuideShown() {
  if (!m_Data || m_Data->hasShownDailyMissionUnlockGuide) return;
  m_Data->dailyMissionUnlockGuidePending = false;
  m_Data->dailyMissionUnlockContinuePending = false;
  m_Data->hasShownDailyMissionUnlockGuide = true;
  m_Data->hasShownDailyMissionHelp = true;
  SaveData(true);
}

void DailyMissionDataManager::MarkFirstUnlockEntranceGuideShown() {
  if (!m_Data || m_Data->hasShownDailyMissionEntranceGuide) return;
  m_Data->hasShownDailyMissionEntranceGuide = true;
  SaveData(true);
}

// Picking

std::vector<const DailyMissionDataManager::MissionData*> DailyMissionDataManager::GetRefreshMissionData()
    const {
  const cfg::Tables* tables = Tables();
  return tables ? MissionPool::GetRefreshMissionData(tables->TbMissionData) : MissionPool::Rows{};
}

std::vector<const DailyMissionDataManager::MissionData*> DailyMissionDataManager::GetRefreshMissionDataTest()
    const {
  const cfg::Tables* tables = Tables();
  return tables ? MissionPool::GetRefreshMissionDataTest(tables->TbMissionData) : MissionPool::Rows{};
}

void DailyMissionDataManager::ApplyTestMissionRefresh(bool force) {
  if (!m_Data) return;
  const std::vector<const MissionData*> picks = GetRefreshMissionDataTest();
  if (force) LogSelectedMissionsForDebug(picks);
  const auto with_role = std::ranges::find_if(picks, [](const MissionData* row) { return row->Role != -1; });
  const int role = with_role == picks.end() ? -1 : (*with_role)->Role;
  const cfg::Tables* tables = Tables();
  const int group = tables ? MissionOrders::FindGroupByRole(tables->TbmissionOrder, role) : 0;
  const std::vector<const MissionOrder*> orders =
      tables ? MissionOrders::GetOrdersByGroup(tables->TbmissionOrder, group)
             : std::vector<const MissionOrder*>{};
  m_Data->selectedCharacterRole = role;
  m_Data->selectedOrderGroup = group;
  std::vector<std::string> entries;
  for (size_t i = 0; i < picks.size(); ++i) {
    const MissionOrder* order = i < orders.size() ? orders[i] : nullptr;
    const int item = order ? order->Item : 0;
    const int points = order ? std::max(0, order->Points) : 0;
    m_Data->AddCurMission(ConfigToSaveData(*picks[i], item, points));
    entries.push_back(Format("missionId={0}->orderItem={1},before={2},points={3}", picks[i]->Id, item,
                             order ? order->Before : "", points));
  }
  DebugUtility::Log(kTag, Format("新AB刷新绑定：role={0}, orderGroup={1}, ", role, group) +
                              Format("missionCount={0}, orderCount={1}", picks.size(), orders.size()) +
                              Join(entries, " | "));
}

// Debug

void DailyMissionDataManager::SaveAndSend(int message) {
  SaveData(true);
  Send(message);
}

bool DailyMissionDataManager::AddMissionForDebug(int mission_id) {
  const MissionData* row = PoolRow(mission_id);
  if (!m_Data || GetMissionDataByID(mission_id) || !row) return false;
  m_Data->AddCurMission(ConfigToSaveData(*row, 0, 0));
  SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return true;
}

int DailyMissionDataManager::AddMissionsInGroupForDebug(int group) {
  const cfg::Tables* tables = Tables();
  if (!m_Data || !tables) return 0;
  int added = 0;
  for (const MissionData& row : tables->TbMissionData.DataList()) {
    if (row.Group != group || GetMissionDataByID(row.Id)) continue;
    m_Data->AddCurMission(ConfigToSaveData(row, 0, 0));
    ++added;
  }
  if (added > 0) SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return added;
}

bool DailyMissionDataManager::SetMissionProgressForDebug(int mission_id, int progress) {
  MissionSaveData* mission = GetMissionDataByID(mission_id);
  if (!mission) return false;
  mission->missionProgress = std::max(0, progress);
  SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return true;
}

int DailyMissionDataManager::CompleteAllMissionsForDebug() {
  if (!m_Data) return 0;
  int raised = 0;
  for (MissionSaveData& mission : m_Data->dataList) {
    const int target = std::max(0, mission.targetMissionProgress);
    if (mission.isConfirmed || mission.missionProgress >= target) continue;
    mission.missionProgress = target;
    ++raised;
  }
  if (raised > 0) SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return raised;
}

bool DailyMissionDataManager::CompleteMissionByOrderItemForDebug(int order_item) {
  MissionSaveData* mission = FindMissionByOrderItem(order_item);
  const int target = mission ? std::max(0, mission->targetMissionProgress) : 0;
  if (!mission || mission->isConfirmed || mission->missionProgress >= target) return false;
  mission->missionProgress = target;
  SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return true;
}

bool DailyMissionDataManager::SetMissionProgressByOrderItemForDebug(int order_item, int progress) {
  MissionSaveData* mission = FindMissionByOrderItem(order_item);
  if (!mission) return false;
  mission->missionProgress = std::max(0, progress);
  SaveAndSend(Messages::ON_DAILY_MISSION_PROGRESS_UPDATE);
  return true;
}

bool DailyMissionDataManager::SetRewardProgressForDebug(int reward_progress) {
  if (!m_Data) return false;
  m_Data->rewardProgress = std::clamp(reward_progress, 0, GetMaxRewardProgress());
  SaveData(true);
  Send(Messages::ON_DAILY_MISSION_REWARD_PROGRESS_UPDATE, m_Data->rewardProgress);
  return true;
}

void DailyMissionDataManager::SimulateCrossDayForDebug() {
  if (!m_Data) return;
  m_Data->refreshMissionTimeStamp = TimeUtility::LocalTimeStamp() - 1;
  ResetDailyMission(false);
}

void DailyMissionDataManager::LogRandomMissionSelectionForDebug() const {
  if (!Tables()) {
    DebugUtility::LogWarning(kTag, "随机任务预览失败：任务配置未加载。");
    return;
  }
  const uint64_t state = Random::Global().State();
  std::vector<const MissionData*> picks;
  try {
    picks = IsDailyMissionTestFeatureEnabled() ? GetRefreshMissionDataTest() : GetRefreshMissionData();
  } catch (...) {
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

void DailyMissionDataManager::LogCurrentMissionsForDebug() {
  if (!m_Data || m_Data->dataList.empty()) {
    const DailyMissionSaveData empty;
    const DailyMissionSaveData& data = m_Data ? *m_Data : empty;
    DebugUtility::Log(kTag, "当前任务：空" +
                                Format("open={0}, feature={1}, ", Bool(IsDailyMissionOpen()),
                                       Bool(IsDailyMissionFeatureEnabled())) +
                                Format("testSet={0}, ", Bool(data.isDailyMissionTestSet)) +
                                Format("role={0}, ", data.selectedCharacterRole) +
                                Format("orderGroup={0}, ", data.selectedOrderGroup) +
                                Format("rewardProgress={0}, ", data.rewardProgress) +
                                Format("refreshTs={0}", data.refreshMissionTimeStamp));
    return;
  }
  int config_points = 0;
  std::vector<std::string> entries;
  for (size_t i = 0; i < m_Data->dataList.size(); ++i) {
    const MissionSaveData& mission = m_Data->dataList[i];
    const int points = GetMissionRewardPoints(&mission, PoolRow(mission.id));
    config_points += points;
    const char* state =
        mission.isConfirmed ? "Confirmed"
        : mission.targetMissionProgress >= 1 && mission.missionProgress >= mission.targetMissionProgress
            ? "Claimable"
            : "InProgress";
    entries.push_back(
        Format("#{0}:id={1},type={2},checkType={3},", i + 1, mission.id, mission.type, mission.checkType) +
        Format("progress={0}/{1},", mission.missionProgress, mission.targetMissionProgress) +
        Format("points={0},orderItem={1},unlocked={2},", points, mission.orderItem,
               Bool(IsMissionUnlocked(&mission))) +
        "state=" + state);
  }
  DebugUtility::Log(
      kTag,
      Format("当前任务：count={0}, rewardProgress={1}, ", m_Data->dataList.size(), m_Data->rewardProgress) +
          Format("configPoints={0}, open={1}, ", config_points, Bool(IsDailyMissionOpen())) +
          Format("testSet={0}, ", Bool(m_Data->isDailyMissionTestSet)) +
          Format("role={0}, orderGroup={1}", m_Data->selectedCharacterRole, m_Data->selectedOrderGroup) +
          Join(entries, " | "));
}

void DailyMissionDataManager::LogSelectedMissionsForDebug(const std::vector<const MissionData*>& selected) {
  if (selected.empty()) {
    DebugUtility::Log(kTag, "Debug刷新任务：未随出任何任务。");
    return;
  }
  std::vector<std::string> entries;
  for (size_t i = 0; i < selected.size(); ++i) {
    const MissionData& row = *selected[i];
    entries.push_back(
        Format("#{0}:id={1},group={2},weight={3},", i + 1, row.Id, row.Group, row.Weight) +
        Format("points={0},everyday={1},condition={2}", row.Points, Bool(row.Everyday), row.Condition));
  }
  DebugUtility::Log(kTag, Format("Debug刷新任务：count={0}, totalPoints={1}", selected.size(),
                                 MissionPool::SumMissionPoints(selected)) +
                              Join(entries, " | "));
}

}  // namespace purlwick
