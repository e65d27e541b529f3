/*
 * Tracks how far the player is through a round of login rewards and pays the one that is due. Two
 * saved values carry the state: claimedCount is the index of the next reward, and a negative
 * todayClaimIndex means that reward may be claimed now. CheckNewDay reopens the claim when the
 * local date advances, and MarkRewardClaimed closes it again. A claim by the UI logic keeps a
 * fixed order: settle the day, repair the list, read the items, add the props, record the claim,
 * then send the message and the event.
 */
#include "features/activities/model/daily_reward_data.h"

#include <algorithm>

#include "app/popups/toast.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "config/reward_text.h"
#include "config/tables.h"
#include "features/activities/model/activity_clock.h"
#include "features/activities/model/activity_hooks.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/storage/storage_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/config_helper.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "DailyReward";

// The text has the year first and a fixed width, so comparing two of them as strings orders them
// by date; the 9th is written 09 and sorts before 10.
std::string Today() { return activity_clock::LocalDateText(TimeUtility::LocalTimeStamp()); }

const std::vector<cfg::Pack::DailyReward>* Rows() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables ? &tables->TbDailyReward.DataList() : nullptr;
}

const cfg::Pack::DailyReward* FindRow(int id) {
  const auto* rows = Rows();
  if (!rows) return nullptr;
  const auto found =
      std::ranges::find_if(*rows, [id](const auto& row) { return row.Id == id || row.Day == id; });
  return found == rows->end() ? nullptr : &*found;
}

}  // namespace

void DailyRewardDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  DailyRewardData& data = *m_Data;
  if (data.rewardIds.empty()) ComposeRound();
  // EnsureDueEntry uses the count as an index into rewardIds, so a saved value outside 0 to 7 has
  // to be brought into range first.
  data.claimedCount = std::clamp(data.claimedCount, 0, REWARDS_PER_ROUND);
  if (data.claimedCount == 0 && data.lastClaimDate.empty()) data.todayClaimIndex = -1;
  EnsureDueEntry();
  Save();
}

int DailyRewardDataManager::REQUIRED_LEVEL() { return ConfigHelper::GetConstTabValueByKey("login7", 8); }

bool DailyRewardDataManager::IsUnlock() const {
  const auto* levels = UserLevelDataModelManager::InstanceOrNull();
  return levels && levels->GetLevelId() >= REQUIRED_LEVEL();
}

void DailyRewardDataManager::CheckNewDay() {
  // A midnight that passes while the popup is up stays unsettled until the first call after it
  // closes.
  if (!IsUnlock() || IsViewShowing) return;
  DailyRewardData& data = *m_Data;
  const std::string today = Today();
  if (data.lastClaimDate.empty()) {
    data.todayClaimIndex = -1;
  } else if (data.lastClaimDate >= today) {
    // Also a clock set back: no new day until it passes the last one again.
    return;
  } else if (data.claimedCount <= REWARDS_PER_ROUND - 1) {
    // The count moves with claims, not with days: with 3 claims and two days missed, index 3 is
    // still the one due.
    data.todayClaimIndex = -1;
  } else {
    // Reached on a later day with the count at 7. Without the return to 0 nothing would be
    // pending, since a pending reward needs a count below 7.
    data.claimedCount = 0;
    data.todayClaimIndex = -1;
    ComposeRound();
    DebugUtility::Log(kTag, "New round started");
  }
  // Stored even though nothing was claimed yet, so further calls on the same day stop at the date
  // comparison and do not save again.
  data.lastClaimDate = today;
  Save();
}

bool DailyRewardDataManager::HasPendingReward() {
  if (!IsUnlock()) return false;
  // May change and save the record, which is why this query is not const; the call below it is the
  // pure read.
  CheckNewDay();
  return HasUnlockedRewardWithoutCheckingNewDay();
}

bool DailyRewardDataManager::HasUnlockedRewardWithoutCheckingNewDay() const {
  return m_Data->claimedCount < REWARDS_PER_ROUND && m_Data->todayClaimIndex < 0;
}

int DailyRewardDataManager::CurrentRewardIndex() const {
  return std::clamp(m_Data->claimedCount, 0, REWARDS_PER_ROUND - 1);
}

bool DailyRewardDataManager::MarkRewardClaimed(int reward_index) {
  // Requiring the index to equal the count keeps claims in order and rejects a repeat: once index
  // 2 is taken the count is 3, and a second call with 2 fails.
  if (!HasPendingReward() || reward_index != m_Data->claimedCount) {
    DebugUtility::LogWarning(kTag, Format("MarkRewardClaimed failed: rewardIndex={0}, claimedCount={1}",
                                          reward_index, m_Data->claimedCount));
    return false;
  }
  m_Data->todayClaimIndex = reward_index;
  m_Data->claimedCount = reward_index + 1;
  // A popup left open over midnight can still claim, and the claim takes the new date. Opened at
  // 23:59 and claimed at 00:01, it uses up the new day, and the next reward waits for the
  // following midnight.
  m_Data->lastClaimDate = Today();
  Save();
  return true;
}

int DailyRewardDataManager::ClaimReward() {
  if (!HasPendingReward()) {
    DebugUtility::LogWarning(kTag, "ClaimReward failed: no pending reward");
    return -1;
  }
  if (m_Data->claimedCount >= REWARDS_PER_ROUND) {
    DebugUtility::LogWarning(kTag, "All Reward");
    return -1;
  }
  const int index = m_Data->claimedCount;
  if (!MarkRewardClaimed(index)) return -1;
  DebugUtility::Log(kTag, Format("Claimed reward index={0}, claimedCount={1}", index, m_Data->claimedCount));
  return index;
}

std::vector<DailyRewardSmallData> DailyRewardDataManager::GetRewardItemDatas(int reward_index) const {
  if (reward_index < 0 || reward_index >= static_cast<int>(m_Data->rewardIds.size())) return {};
  return GetRewardItemDatas(GetConfig(m_Data->rewardIds[reward_index]));
}

const cfg::Pack::DailyReward* DailyRewardDataManager::GetConfig(int id) {
  // A table that is not loaded gives null without a log; the error below is for a loaded table
  // that lacks the row.
  if (!Rows()) return nullptr;
  const cfg::Pack::DailyReward* row = FindRow(id);
  if (!row) DebugUtility::LogError(kTag, id);
  return row;
}

std::vector<DailyRewardSmallData> DailyRewardDataManager::GetRewardItemDatas(
    const cfg::Pack::DailyReward* config) {
  if (!config) return {};
  std::vector<DailyRewardSmallData> items;
  for (const cfg::AwardItem& award : cfg::ParseLoginReward(config->Reward))
    items.push_back({award.ItemID, award.ItemCnt});
  return items;
}

std::vector<DailyRewardItemUIData> DailyRewardDataManager::GetRewardDatasUI() {
  CheckNewDay();
  std::vector<DailyRewardItemUIData> cards;
  const DailyRewardData& data = *m_Data;
  for (int i = 0; i < static_cast<int>(data.rewardIds.size()); ++i) {
    const cfg::Pack::DailyReward* row = GetConfig(data.rewardIds[i]);
    DailyRewardItemUIData card{
        .ItemDatas = GetRewardItemDatas(row), .Index = i, .Day = row ? row->Day : i + 1};
    // With 2 claims and none today, cards 0 and 1 are Collected, 2 is UnLock and the rest are
    // Lock. Claiming makes it 3 claims with todayClaimIndex 2, so card 3 stays Lock until the next
    // day.
    card.ClaimState = i < data.claimedCount                                ? DailyRewardClaimSate::Collected
                      : i == data.claimedCount && data.todayClaimIndex < 0 ? DailyRewardClaimSate::UnLock
                                                                           : DailyRewardClaimSate::Lock;
    cards.push_back(std::move(card));
  }
  return cards;
}

int DailyRewardDataManager::GetCountdownUntilNextDailyReset() const {
  return activity_clock::CountdownToNextLocalMidnight();
}

std::string DailyRewardDataManager::GetHomeEntryTimeText() {
  return HasPendingReward() ? std::string()
                            : TimerUtil::FormatActivityTime(GetCountdownUntilNextDailyReset());
}

bool DailyRewardDataManager::IsCurrentRewardClaimed() {
  CheckNewDay();
  return IsUnlock() && m_Data->todayClaimIndex >= 0;
}

void DailyRewardDataManager::EnsureDueEntry() {
  const DailyRewardData& data = *m_Data;
  if (data.claimedCount >= REWARDS_PER_ROUND) return;
  const bool listed = data.claimedCount < static_cast<int>(data.rewardIds.size());
  if (listed && FindRow(data.rewardIds[data.claimedCount])) return;
  // With no table loaded this leaves the list empty. claimedCount is kept, and the next call
  // composes again because the due index is then not listed.
  ComposeRound();
  Save();
}

int64_t DailyRewardDataManager::LocalTime() { return TimeUtility::LocalTimeStamp(); }

void DailyRewardDataManager::DebugClearData() {
  *m_Data = {};
  ComposeRound();
  Save();
}

void DailyRewardDataManager::ComposeRound() {
  m_Data->rewardIds.clear();
  const auto* rows = Rows();
  if (!rows) return;
  // By day; rows of one day keep their file order.
  std::vector<std::pair<int, size_t>> order;
  // Pairs compare by Day, then by file position, so a plain sort keeps ties in order: days 3, 1, 1
  // at positions 0, 1, 2 come out as positions 1, 2, 0.
  for (size_t i = 0; i < rows->size(); ++i) order.emplace_back((*rows)[i].Day, i);
  std::ranges::sort(order);
  std::vector<cfg::Pack::DailyReward> sorted;
  for (const auto& [day, index] : order) sorted.push_back((*rows)[index]);
  if (sorted.size() <= REWARDS_PER_ROUND - 1)
    DebugUtility::LogError(kTag, Format("login_7 config count not enough: {0}", sorted.size()));
  for (const auto& row : sorted) {
    if (static_cast<int>(m_Data->rewardIds.size()) >= REWARDS_PER_ROUND) break;
    m_Data->rewardIds.push_back(row.Id);
  }
}

bool DailyRewardUILogic::IsUnlock() const {
  const auto* data = DailyRewardDataManager::InstanceOrNull();
  return data && data->IsUnlock();
}

bool DailyRewardUILogic::CheckActive() {
  if (IsUnlock()) DailyRewardDataManager::Instance().CheckNewDay();
  return IsUnlock();
}

bool DailyRewardUILogic::ClaimReward(bool is_double_reward) {
  DailyRewardDataManager& data = DailyRewardDataManager::Instance();
  if (!data.HasPendingReward()) {
    ToastUILogic::ShowMsg("login_claimed", true);
    return false;
  }
  // Must run before the items are read: a due index without a row would give no items and end the
  // claim below.
  data.EnsureDueEntry();
  const int index = data.CurrentRewardIndex();
  const std::vector<DailyRewardSmallData> items = data.GetRewardItemDatas(index);
  // Leaving before anything is recorded keeps the reward pending.
  if (items.empty()) {
    DebugUtility::LogError(kTag, Format("Reward config is empty: index={0}", index));
    return false;
  }
  {
    // The props and the claim record share this scope, which ends before the message and the event
    // below go out.
    const SaveTogether together;
    for (const DailyRewardSmallData& item : items) {
      const int count = item.RewardNum * (is_double_reward ? 2 : 1);
      // A skipped entry does not stop the claim; the other items are granted and the day is
      // recorded.
      if (item.RewardId <= 0 || count <= 0) continue;
      UserPropDataManager::Instance().AddProp(item.RewardId, count,
                                              is_double_reward ? "video_login" : "free_login", true, false);
      MessageManager::Instance().SendMessage(MessageIdConfig::ON_PROP_CHANGE, item.RewardId);
    }
    if (!data.MarkRewardClaimed(index)) return false;
  }
  MessageManager::Instance().SendMessage(MessageIdConfig::OnClaimDailyReward);
  SendClaimEvent(index + 1, is_double_reward);
  return true;
}

void DailyRewardUILogic::SendClaimEvent(int reward_day, bool is_video) {
  // The claim is already recorded here, so a std::exception from analytics is logged and does not
  // keep ClaimReward from returning true.
  try {
    AnalyticsManager::Track512Commit(analyze::LoginClaim{
        .DateLocal = TimerUtil::TimeStampToExcelDay(TimeUtility::LocalTimeStamp()),
        .RewardDay = reward_day,
        .Video = is_video ? 1 : 0,
    });
  } catch (const std::exception& error) {
    DebugUtility::Log("login_claim", error.what());
  }
}

void DailyRewardUILogic::DebugClearData() { DailyRewardDataManager::Instance().DebugClearData(); }

void DailyRewardUILogic::OpenUI() {
  ActivityHooks::ShowPanel(UIStringConfig::DAILY_REWARD, std::make_shared<UIDataBase>());
}

void DailyRewardUILogic::CloseUI() {
  if (auto* ui = UGUIManager::InstanceOrNull()) ui->CloseUI(UIStringConfig::DAILY_REWARD);
}

void DailyRewardUILogic::OnShowView() {
  // Needs OnCloseView as its pair: while the flag is true CheckNewDay does nothing, and no new day
  // opens.
  if (auto* data = DailyRewardDataManager::InstanceOrNull()) data->IsViewShowing = true;
}

void DailyRewardUILogic::OnCloseView() {
  if (auto* data = DailyRewardDataManager::InstanceOrNull()) data->IsViewShowing = false;
}

}  // namespace purlwick
