/*
 * Runs the leaderboard's life on one saved record: a running list and the previous one.
 * NewRankList sets mode, league and theme before it draws opponents from weighted tables,
 * UpdateRankList adds scores and re-sorts, and TrySettleRank moves a finished list into the last
 * slot, where rewards and league changes are worked out. The player's score lives both in myData
 * and in a row of dataList, so code that changes one has to carry it to the other before sorting.
 * Lists without a stored mode or config group get one when first asked.
 */
#include "features/events/cup/model/cup_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/names.h"
#include "base/random.h"
#include "base/stable_sort.h"
#include "config/tables.h"
#include "features/events/cup/model/cup_hooks.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = FennowCupDataManager::LogTag;
using Score = cfg::Activity::RobotScore;
using Group = FennowCupDataManager::BotConfigGroup;

int64_t Now() { return TimeUtility::LocalTimeStamp(); }
const cfg::Tables* Tables() { return ConfigLoadManager::TablesOrNull(); }
int PlayerLevel() { return UserLevelDataModelManager::CurrentLevelOrFirst(); }

// The messages of one opponent table's faults.
struct TableTexts {
  // Logged as it stands; the other three are patterns whose {0} takes a league: the faulty row's
  // league for overflow, the requested league for the last two.
  const char* empty;
  const char* overflow;
  const char* missing_league;
  const char* no_weight;
};
constexpr TableTexts kInitTexts{"机器人初始收集物配置为空", "机器人初始收集物配置权重总和溢出：league={0}",
                                "机器人初始收集物缺少当前段位配置：league={0}，回退到 league=0",
                                "机器人初始收集物配置无有效权重：league={0}"};
constexpr TableTexts kStepTexts{"机器人每关收集物配置为空", "机器人每关收集物配置权重总和溢出：league={0}",
                                "机器人每关收集物缺少当前段位配置：league={0}，回退到 league=0",
                                "机器人每关收集物配置无有效权重：league={0}"};
constexpr TableTexts kStep250Texts{
    "机器人每关收集物配置(250关及以下)为空", "机器人每关收集物配置(250关及以下)权重总和溢出：league={0}",
    "机器人每关收集物缺少当前段位配置(250关及以下)：league={0}，回退到 league=0",
    "机器人每关收集物配置(250关及以下)无有效权重：league={0}"};

// Sorts all rows into groups by league, then returns a copy of the requested league's group, or
// league 0's when the requested one has no rows at all. A league that has rows but no usable
// weight does not fall back; it yields nullopt, which the draws turn into a score of 0.
std::optional<Group> BuildGroup(const cfg::Activity::TbRobotScore* table, int league,
                                const TableTexts& texts) {
  if (!table || table->DataList().empty()) {
    DebugUtility::LogError(kTag, texts.empty);
    return std::nullopt;
  }
  OrderedMap<int, Group> groups;
  for (const Score& row : table->DataList()) {
    Group& group = groups[row.League];
    // Keeps pointers to the table's rows, so a group must not outlive the loaded table.
    group.configs.push_back(&row);
    // A row without positive weight stays in configs but adds nothing to the total; Draw skips it
    // by the same test, and the two must agree or rolls would land on the wrong row.
    if (row.Weight <= 0 || group.hasWeightOverflow) continue;
    // Tested by subtraction before adding, since the sum itself could overflow int. An overflow
    // spoils that league alone; the flag stops its later rows from building up a partial total.
    if (group.totalWeight > std::numeric_limits<int>::max() - row.Weight) {
      DebugUtility::LogError(kTag, Format(texts.overflow, row.League));
      group.totalWeight = 0;
      group.hasWeightOverflow = true;
      continue;
    }
    group.totalWeight += row.Weight;
  }
  const Group* chosen = groups.Find(league);
  if (!chosen) {
    DebugUtility::LogError(kTag, Format(texts.missing_league, league));
    chosen = groups.Find(0);
  }
  // Past this check the total is at least 1, so Draw has a non-empty range to roll in.
  if (!chosen || chosen->hasWeightOverflow || chosen->totalWeight <= 0) {
    DebugUtility::LogError(kTag, Format(texts.no_weight, league));
    return std::nullopt;
  }
  return *chosen;
}

// The drawn row, with the cumulative weight before it; null when none is drawn.
const Score* Draw(const std::optional<Group>& group, int& roll, int& before) {
  // Walks the weights until the roll is used up. With weights 3, 0, 5 the total is 8; a roll of 4
  // leaves 1 after the first row, skips the second and goes negative on the third, which is
  // returned with before = 3.
  before = 0;
  roll = 0;
  if (!group) return nullptr;
  roll = Random::Global().Range(0, group->totalWeight);
  int left = roll;
  for (const Score* row : group->configs) {
    if (row->Weight <= 0) continue;
    left -= row->Weight;
    if (left < 0) return row;
    before += row->Weight;
  }
  return nullptr;
}

}  // namespace

// ---- Rows and lists

bool RankData::SortsBefore(const RankData& other) const {
  // Two equal rows compare false both ways, as a sort's ordering requires. Opponents that both
  // have id 0 and the same score are such a pair, and the stable sort keeps their order.
  if (value != other.value) return value > other.value;
  if (isSelf != other.isSelf) return isSelf;
  return botCfgID > other.botCfgID;
}

bool RankListData::NeedSettle() const {
  // The end moment itself counts as over. A default list is never due because it has no rows, and
  // hasDelivered keeps a paid list from being paid again.
  return !hasDelivered && !dataList.empty() && dayTime != 0 && Now() >= endTime;
}

void RankListData::Sort() {
  StableSort(dataList, [](const RankData& a, const RankData& b) { return a.SortsBefore(b); });
  for (int i = 0; i < static_cast<int>(dataList.size()); ++i) {
    RankData& row = dataList[i];
    // The old rank becomes prevRank on each sort, so sorting twice without a score change wipes
    // out the recorded movement. Fresh rows come in with rank 0 and leave the first sort with
    // prevRank 0.
    row.prevRank = row.rank;
    row.rank = i + 1;
    if (row.isSelf) {
      // myData is a separate copy of the player's row, so its ranks are shifted here as well;
      // settlement and analytics read the rank from myData.
      myData.prevRank = myData.rank;
      myData.rank = i + 1;
    }
  }
}

void RankListData::SetFennowCupType(FennowCupType last_type) {
  int next = static_cast<int>(last_type) + 1;
  // Past the last theme the cycle restarts at Owl, not at None.
  if (next >= static_cast<int>(FennowCupType::Max)) next = static_cast<int>(FennowCupType::Owl);
  type = static_cast<FennowCupType>(next);
}

const RankData* RankListData::SelfRow() const {
  for (const RankData& row : dataList)
    if (row.isSelf) return &row;
  return nullptr;
}

// ---- Unlock and reset

void FennowCupDataManager::SetHasShowHelp(bool shown) {
  m_Data->HasShowHelp = shown;
  Save();
}

void FennowCupDataManager::SetBotLogSwitch(bool on) {
  m_Data->botLogSwitch = on;
  Save();
}

// With the AB switch off, an unlocked cup is wiped, lists and league progress included. With it
// on, a locked cup opens once the player's level reaches the threshold: for a threshold of 14,
// level 13 stays locked and level 14 unlocks.
void FennowCupDataManager::CheckActive() {
  FennowCupData& data = *m_Data;
  if (!GameAbData::IsOpenRank()) {
    DebugUtility::Log(kTag, Format("检查活动：AB 关闭，state={0}", data.State));
    // A cup already locked is left alone, so repeated checks with the switch off do not save each
    // time.
    if (data.State != FennowCupState::Lock) ResetData();
    return;
  }
  if (data.State != FennowCupState::Lock) {
    DebugUtility::Log(kTag, Format("检查活动：已解锁，state={0}", data.State));
    return;
  }
  const int unlock_level = ConfigHelper::GetConstTabValueByKey("rank_open_level", 14);
  const int user_level = PlayerLevel();
  DebugUtility::Log(kTag, Format("检查活动解锁：userLevel={0}, unlockLevel={1}, state={2}", user_level,
                                 unlock_level, data.State));
  if (user_level < unlock_level) return;
  data.State = FennowCupState::UnLock;
  Save();
  DebugUtility::Log(kTag, "活动已解锁并保存");
}

void FennowCupDataManager::ResetData() {
  DebugUtility::Log(kTag, "重置活动全部数据");
  FennowCupData& data = *m_Data;
  // The log switch is a developer setting, not progress, so it is carried over the wipe.
  // Everything else takes its default, which also puts State back to Lock.
  const bool bot_log = data.botLogSwitch;
  data = FennowCupData{};
  data.botLogSwitch = bot_log;
  Save();
}

bool FennowCupDataManager::CanSettleRank() const {
  return IsUnlock() && (CanSettle(m_Data->lastRankList) || CanSettle(m_Data->curRankList));
}

RankListData& FennowCupDataManager::GetSettlementRankList() {
  // Uses the same priority as TrySettleRank: an unpaid last list comes first. Otherwise the
  // current list is returned even if it is not due, so ask CanSettleRank beforehand. A reference
  // to the current list taken before TrySettleRank may refer to an emptied list afterwards.
  return m_Data->lastRankList.NeedSettle() ? m_Data->lastRankList : m_Data->curRankList;
}

RankListData& FennowCupDataManager::GetRankList() {
  // Reading can create: without a valid list this starts a new season, sends the open event and
  // saves. An expired list is still valid and is returned as it is.
  if (!HasCurRankList()) NewRankList(0);
  return m_Data->curRankList;
}

// ---- Creating a list

void FennowCupDataManager::FillRows(RankListData& list, const std::optional<BotConfigGroup>& group) {
  // One pool of ids serves the whole fill. GenBotData removes each id it hands out, which keeps
  // opponents distinct within the list.
  std::vector<int> ids = GetAvailableBotCfgIds();
  bool has_self = false;
  // Existing rows are redrawn in place, and the player's row is overwritten from myData, so the
  // caller must set up myData first.
  for (RankData& row : list.dataList) {
    if (row.isSelf) {
      row.CopyFrom(list.myData);
      has_self = true;
    } else {
      GenBotData(row, 0, ids, group);
    }
  }
  while (static_cast<int>(list.dataList.size()) < RANK_LIST_DATA_COUNT) {
    RankData row;
    // If no row belonged to the player, the first one added does; this gives exactly one player
    // row when starting from an empty list.
    if (!has_self) {
      row.CopyFrom(list.myData);
      has_self = true;
    } else {
      GenBotData(row, 0, ids, group);
    }
    list.dataList.push_back(row);
  }
  // Ranks come first because the avatars are chosen down the sorted order, each depending on the
  // row above.
  list.Sort();
  RefreshBotProfileIds(list.dataList);
}

void FennowCupDataManager::NewRankList(int my_value) {
  FennowCupData& data = *m_Data;
  data.season += 1;
  RankListData& list = data.curRankList;
  // The mode and config group are fixed on the list at creation, so a later change of the AB
  // setting does not alter a list that is already running.
  const bool league = IsLeagueOpen();
  list.rankMode = league ? FennowCupRankMode::League : FennowCupRankMode::Classic;
  list.rankConfigGroup = !league                             ? FennowCupRankConfigGroup::Unknown
                         : GameAbData::GetRankLeageAb() == 2 ? FennowCupRankConfigGroup::NewConfig
                                                             : FennowCupRankConfigGroup::OldConfig;
  // First entry to the league starts at league 1. This has to precede the opponent draw below,
  // which picks its table rows by curLeague.
  if (league && !data.hasEnterLeague) {
    data.hasEnterLeague = true;
    data.curLeague = 1;
    data.maxLeague = std::max(data.maxLeague, 1);
  }
  // Settlement leaves the finished list in lastRankList, so its theme is what the next one
  // follows.
  list.SetFennowCupType(data.lastRankList.IsValid() ? data.lastRankList.type : FennowCupType::None);
  DebugUtility::Log(kTag, Format("创建新一期排行榜：myValue={0}，活动期数：{1}，主题：{2}，mode={3}",
                                 my_value, data.season, list.type, list.rankMode));
  const int64_t now = Now();
  // A list opened at 15:30 ends at 15:30 the next day, while dayTime is midnight of the opening
  // day. A non-zero dayTime is also part of what marks a list as valid.
  list.endTime = TimeUtility::DateTimeToTimeStamp(TimeUtility::TimeStampToDateTime(now).AddDays(1));
  list.dayTime = TimeUtility::DateTimeToTimeStamp(TimeUtility::TimeStampToDateTime(now).Date());
  list.hasDelivered = false;
  // Time growth is counted from here, so opponents get nothing for the time before the list
  // existed.
  list.lastAddTime = now;
  list.myData.Reset();
  list.myData.value = my_value;
  list.myData.isSelf = true;
  // Needs the mode, config group and league set above. It also sorts, which gives myData the rank
  // that the open event reports.
  FillRows(list, GetBotInitCfgGroup(GetCurrentRobotLeague()));
  TrackStatus("open", nullptr);
  Save();
  DebugUtility::Log(kTag, "新一期排行榜创建完成：" + GetRankListDebugText(list));
}

// ---- Scores

void FennowCupDataManager::UpdateRankList(int add_value, bool after_game, bool add_bot_value) {
  if (!IsUnlock()) {
    DebugUtility::Log(kTag, Format("跳过排行榜更新：活动未解锁，addValue={0}", add_value));
    return;
  }
  RankListData& list = m_Data->curRankList;
  if (!list.IsValid()) {
    DebugUtility::Log(kTag, Format("跳过排行榜更新：当前排行榜未开启，addValue={0}", add_value));
    return;
  }
  if (add_value == 0 && !add_bot_value) {
    DebugUtility::Log(kTag,
                      Format("跳过排行榜更新：addValue={0}, addBotValue={1}", add_value, add_bot_value));
    return;
  }
  const int old_value = list.myData.value;
  const int old_rank = list.myData.rank;
  list.myData.value += add_value;
  const int auto_add = CalAutoAddValue(list.lastAddTime, list.endTime);
  // The stamp moves only when at least one point was earned and is being handed out. Shorter spans
  // therefore add up across updates, and a call that leaves the opponents out keeps their growth
  // pending for a later one.
  if (auto_add > 0 && add_bot_value) list.lastAddTime = Now();
  std::optional<BotConfigGroup> step, step250;
  // Built once per update and shared by all opponents, since each build walks the whole table.
  // Both stay empty outside a finished game.
  if (after_game && add_bot_value) {
    step = GetBotStepCfgGroup();
    step250 = GetBotStep250CfgGroup();
  }
  for (RankData& row : list.dataList) {
    if (row.isSelf) {
      // Sort compares the rows, not myData, so the new total must be copied before it runs.
      row.value = list.myData.value;
    } else if (add_bot_value) {
      UpdateBotData(row, auto_add, after_game, step, step250);
    }
  }
  list.Sort();
  Save();
  DebugUtility::Log(
      kTag, Format("排行榜更新完成：value={0}->{1}, rank={2}->{3}, autoAdd={4}, afterGame={5}", old_value,
                   list.myData.value, old_rank, list.myData.rank, auto_add, after_game));
}

void FennowCupDataManager::SyncMyPrevRank() {
  RankData& me = m_Data->curRankList.myData;
  // Makes the player's rank change read as zero until the next sort. The player's row in dataList
  // keeps its own prevRank.
  me.prevRank = me.rank;
  Save();
}

// ---- Settlement

void FennowCupDataManager::TrySettleRank() {
  if (!IsUnlock()) {
    DebugUtility::Log(kTag, "跳过排行榜结算：活动未解锁");
    return;
  }
  FennowCupData& data = *m_Data;
  DebugUtility::Log(kTag, "尝试结算：last=" + GetRankListDebugText(data.lastRankList) +
                              ", current=" + GetRankListDebugText(data.curRankList));
  // An unpaid last list goes first, because moving the current one over it would lose its reward.
  // One call settles one list; a current list that is also due waits for the next call.
  if (data.lastRankList.NeedSettle()) {
    DebugUtility::Log(kTag, "继续结算上次被打断的 lastRankList");
    DoSettleRank();
    return;
  }
  if (!data.curRankList.IsValid()) {
    DebugUtility::Log(kTag, "跳过排行榜结算：当前排行榜无效");
    return;
  }
  if (!data.curRankList.NeedSettle()) {
    DebugUtility::Log(kTag, "跳过排行榜结算：当前排行榜尚未跨天");
    return;
  }
  DebugUtility::Log(kTag, "当前排行榜已跨天，移动到 lastRankList 后结算");
  data.lastRankList = std::move(data.curRankList);
  // A move empties the vector but leaves plain fields such as dayTime and rankMode in place, so
  // the slot is reset explicitly. Nothing is saved until DoSettleRank, so an interruption here
  // leaves the stored list in the current slot, still due.
  data.curRankList = RankListData{};
  DoSettleRank();
}

void FennowCupDataManager::DoSettleRank() {
  // The rewards and the mark that they were given are saved as one: a kill between the two would grant
  // them again at the next start, or never.
  const SaveTogether together;
  RankListData& list = m_Data->lastRankList;
  list.hasDelivered = true;
  const int rank = list.myData.rank;
  // Rewards are paid for the league the list was played in, so this must run before SettleLeague
  // changes curLeague. A player moving from 2 to 3 gets league 2's reward, while the end event
  // below already reports league 3.
  GrantRankReward(rank, m_Data->curLeague, list);
  const char* status = IsLeagueRank(list) ? SettleLeague(rank) : "stay";
  TrackStatus("end", status);
  Save();
  DebugUtility::Log(kTag, "排行榜结算完成：" + GetRankListDebugText(list));
}

std::vector<cfg::AwardItem> FennowCupDataManager::GetRewards(int rank, int league, RankListData& list) {
  if (rank < 1) {
    DebugUtility::LogWarning(kTag, Format("跳过排行榜发奖：玩家名次无效 rank={0}", rank));
    return {};
  }
  const cfg::Tables* tables = Tables();
  const cfg::Activity::RankReward* row = tables ? tables->TbRankReward.GetOrDefault(rank) : nullptr;
  if (!row) {
    DebugUtility::Log(kTag, Format("名次 {0} 无排行榜奖励配置，不发奖", rank));
    return {};
  }
  if (!IsLeagueRank(list)) return row->Awards;
  // League 3 maps to column 3, entry index 2, under the old config, and to column 8, index 7,
  // under the new one. A league of 0 maps to column 0 and gives no reward.
  const int column = MapLeagueConfigId(league, list);
  if (column < 1 || column > 10) return {};
  return row->Leagues[column - 1];
}

void FennowCupDataManager::GrantRankReward(int rank, int league, RankListData& list) {
  const std::vector<cfg::AwardItem> rewards = GetRewards(rank, league, list);
  for (const cfg::AwardItem& item : rewards) {
    // Entries without a positive count are neither tracked nor granted, though the logged
    // awardCount includes them.
    if (item.ItemCnt < 1) continue;
    // TrackReward takes rank and theme from lastRankList, so the settled list must already be in
    // that slot.
    TrackReward(item.ItemID, item.ItemCnt, m_Data->curLeague);
    UserPropDataManager::Instance().AddProp(item.ItemID, item.ItemCnt, "rank_free", true, false);
  }
  DebugUtility::Log(kTag, Format("排行榜发奖完成：rank={0}, league={1}, awardCount={2}", rank, league,
                                 static_cast<int>(rewards.size())));
}

const char* FennowCupDataManager::SettleLeague(int final_rank) {
  const int old_league = m_Data->curLeague;
  const auto [promote, demote] = GetLeagueRule(old_league);
  int change = 0;
  // Promotion is tested before demotion, so it wins if the two ranges overlap. With promote 10 and
  // demote 31, ranks 1 to 10 move up, 11 to 30 stay and 31 onward move down. League 5 cannot move
  // up and league 1 cannot move down.
  if (old_league <= LEAGUE_MAX - 1 && final_rank >= 1 && final_rank <= promote) {
    change = 1;
  } else if (final_rank >= 1 && final_rank >= demote && old_league > LEAGUE_MIN) {
    change = -1;
  }
  // The clamp also lifts a stored league of 0 to at least 1, and the status then reads "up".
  const int new_league = std::clamp(old_league + change, LEAGUE_MIN, LEAGUE_MAX);
  const char* status = new_league > old_league ? "up" : new_league < old_league ? "down" : "stay";
  DebugUtility::Log(kTag, Format("段位结算：finalRank={0}, oldLeague={1} → newLeague={2}（{3}）", final_rank,
                                 old_league, new_league, status));
  m_Data->curLeague = new_league;
  m_Data->maxLeague = std::max(m_Data->maxLeague, new_league);
  return status;
}

// ---- Modes and leagues

FennowCupRankMode FennowCupDataManager::GetRankMode(RankListData& list) {
  // Gives lists stored without a mode one on first use, judged by whether the player has entered
  // the league. This writes to the list but does not save, so the result reaches disk with the
  // next save.
  if (list.rankMode != FennowCupRankMode::Unknown) return list.rankMode;
  // An empty list is answered without being marked, so its mode stays open.
  if (!list.IsValid()) return FennowCupRankMode::Classic;
  list.rankMode = m_Data->hasEnterLeague ? FennowCupRankMode::League : FennowCupRankMode::Classic;
  DebugUtility::Log(kTag, Format("迁移旧排行榜版本：mode={0}, hasEnterLeague={1}, {2}", list.rankMode,
                                 m_Data->hasEnterLeague, GetRankListDebugText(list)));
  return list.rankMode;
}

FennowCupRankConfigGroup FennowCupDataManager::GetRankConfigGroup(RankListData& list) {
  if (GetRankMode(list) != FennowCupRankMode::League) return FennowCupRankConfigGroup::Unknown;
  // The group means something for league lists alone. One that carries none is taken as the old
  // config and marked so.
  if (list.rankConfigGroup != FennowCupRankConfigGroup::Unknown) return list.rankConfigGroup;
  list.rankConfigGroup = FennowCupRankConfigGroup::OldConfig;
  DebugUtility::Log(
      kTag, Format("迁移旧排行榜配置组：group={0}, {1}", list.rankConfigGroup, GetRankListDebugText(list)));
  return list.rankConfigGroup;
}

bool FennowCupDataManager::IsLeagueOpen() { return GameAbData::IsOpenRankLeague(); }

void FennowCupDataManager::MarkEnteredLeague() {
  // Later calls change nothing, so an earned league is not thrown back to 1.
  if (m_Data->hasEnterLeague) return;
  m_Data->hasEnterLeague = true;
  m_Data->curLeague = 1;
  m_Data->maxLeague = std::max(m_Data->maxLeague, 1);
  Save();
}

void FennowCupDataManager::RefreshMaxLeague() {
  // Changes memory only; the caller has to save.
  m_Data->maxLeague = std::max(m_Data->maxLeague, m_Data->curLeague);
}

std::pair<int, int> FennowCupDataManager::GetLeagueRule(int league) {
  const cfg::Tables* tables = Tables();
  const cfg::Activity::rank_league* row = tables ? tables->TbrankLeague.GetOrDefault(league) : nullptr;
  if (!row) {
    DebugUtility::LogError(kTag, Format("段位升降配置缺失：league={0}，使用默认规则", league));
    // Promote 0 and demote 41 lie outside ranks 1 to 40, so nobody moves when the row is missing.
    return {0, RANK_LIST_DATA_COUNT + 1};
  }
  return {row->PromoteRank, row->DemoteRank};
}

int FennowCupDataManager::MapLeagueConfigId(int league, RankListData& list) {
  // Values outside 1 to 5 pass through unchanged and are left to the caller's range check, unlike
  // GetCurrentRobotLeague, which clamps.
  if (league < LEAGUE_MIN || league > LEAGUE_MAX) return league;
  return GetRankConfigGroup(list) == FennowCupRankConfigGroup::NewConfig ? league + 5 : league;
}

std::string FennowCupDataManager::GetRankListDebugText(const RankListData& list) {
  // Reads the stored mode directly, since GetRankMode may write to the list and itself logs this
  // text.
  const FennowCupRankMode mode = list.rankMode;
  return Format("dayTime={0}, mode={1}, count={2}, delivered={3}, selfRank={4}, selfValue={5}", list.dayTime,
                mode, static_cast<int>(list.dataList.size()), list.hasDelivered, list.myData.rank,
                list.myData.value);
}

// ---- Analytics

void FennowCupDataManager::TrackStatus(const char* status, const char* league_status) {
  using Event = analyze::RankStatus;
  // The open event describes the list just created; any other status describes the one being
  // settled, which has already moved to the last slot. The string_view compares the text rather
  // than the pointers.
  const RankListData& list = std::string_view(status) == "open" ? m_Data->curRankList : m_Data->lastRankList;
  Event event;
  if (league_status) event.LeagueStatus = Event::LeagueStatusEnum(league_status);
  event.Status = Event::StatusEnum(status);
  event.Theme = Event::ThemeEnum(list.type == FennowCupType::Owl ? "owl" : "unknown");
  event.CollectNum = list.myData.value;
  event.League = m_Data->curLeague;
  event.Level = PlayerLevel();
  event.MaxLeague = m_Data->maxLeague;
  event.Rank = list.myData.rank;
  event.Season = m_Data->season;
  AnalyticsManager::Track512Commit(event);
}

void FennowCupDataManager::TrackReward(int reward_id, int reward_cnt, int league) {
  using Event = analyze::RankReward;
  const RankListData& list = m_Data->lastRankList;
  Event event;
  event.Theme = Event::ThemeEnum(list.type == FennowCupType::Owl ? "owl" : "unknown");
  event.League = league;
  event.Level = PlayerLevel();
  event.Rank = list.myData.rank;
  event.RewardId = reward_id;
  event.RewardNum = reward_cnt;
  event.Season = m_Data->season;
  AnalyticsManager::Track512Commit(event);
}

// ---- The opponents

int FennowCupDataManager::GetCurrentRobotLeague() {
  RankListData& list = m_Data->curRankList;
  // Table keys are 0 for a classic list, 1 to 5 for the old league config and 6 to 10 for the new
  // one.
  if (!IsLeagueRank(list)) return 0;
  const int league = std::clamp(m_Data->curLeague, LEAGUE_MIN, LEAGUE_MAX);
  return GetRankConfigGroup(list) == FennowCupRankConfigGroup::NewConfig ? league + 5 : league;
}

std::vector<int> FennowCupDataManager::GetAvailableBotCfgIds() {
  std::vector<int> ids;
  // Without loaded tables the result is empty, and each opponent generated from it stays a blank
  // row.
  if (const cfg::Tables* tables = Tables())
    for (const auto& row : tables->TbRobotName.DataList()) ids.push_back(row.Id);
  return ids;
}

std::string FennowCupDataManager::BotName(int bot_cfg_id) {
  const cfg::Tables* tables = Tables();
  const auto* row = tables && bot_cfg_id != 0 ? tables->TbRobotName.GetOrDefault(bot_cfg_id) : nullptr;
  return row ? row->Name : std::string();
}

std::optional<Group> FennowCupDataManager::GetBotInitCfgGroup(int robot_league) {
  const cfg::Tables* tables = Tables();
  return BuildGroup(tables ? &tables->TbRobotInitial : nullptr, robot_league, kInitTexts);
}

std::optional<Group> FennowCupDataManager::GetBotStepCfgGroup() {
  const cfg::Tables* tables = Tables();
  return BuildGroup(tables ? &tables->TbRobotStep : nullptr, GetCurrentRobotLeague(), kStepTexts);
}

std::optional<Group> FennowCupDataManager::GetBotStep250CfgGroup() {
  const cfg::Tables* tables = Tables();
  return BuildGroup(tables ? &tables->TbRobotStep250 : nullptr, GetCurrentRobotLeague(), kStep250Texts);
}

void FennowCupDataManager::GenBotData(RankData& bot, int auto_add_value, std::vector<int>& available_ids,
                                      const std::optional<BotConfigGroup>& group) {
  bot.Reset();
  // With the pool used up the row keeps id 0 and score 0. The list still reaches its full size,
  // but several rows may share that id.
  if (available_ids.empty()) {
    DebugUtility::LogError(kTag, "机器人名称配置数量不足，无法保证机器人 ID 唯一");
    return;
  }
  const int index = Random::Global().Range(0, static_cast<int>(available_ids.size()));
  bot.botCfgID = available_ids[index];
  // Erasing from the caller's vector is what prevents a second row from drawing this id.
  available_ids.erase(available_ids.begin() + index);
  const int start = BotRandomInitCnt(group);
  bot.value = auto_add_value + start;
  if (m_Data->botLogSwitch)
    DebugUtility::Log(
        kTag, Format("机器人: {0}, init: {1}, time+: {2}", BotName(bot.botCfgID), start, auto_add_value));
}

void FennowCupDataManager::RefreshBotProfileIds(std::vector<RankData>& rows) {
  int prev = 0;
  for (RankData& row : rows) {
    if (row.isSelf) {
      // The player's avatar is not stored in the row; it just stands in as the previous avatar for
      // the row below.
      prev = CupHooks::PlayerAvatar();
      continue;
    }
    row.botProfileID = CupHooks::RandomAvatar(prev);
    prev = row.botProfileID;
  }
}

int FennowCupDataManager::CalAutoAddValue(int64_t last_add_stamp, int64_t rank_end_time) {
  // Single precision, as the growth was always computed.
  const float minutes = static_cast<float>(std::min(Now(), rank_end_time) - last_add_stamp) / 60.0f;
  // Growth is capped at the list's end. Once an update after the end has moved the stamp past it,
  // the span is negative and nothing more is added; a clock set back gives 0 too.
  if (minutes <= 0) return 0;
  const int league = GetCurrentRobotLeague();
  const cfg::Tables* tables = Tables();
  const cfg::Activity::rank_robot_auto* row = tables ? tables->TbrankRobotAuto.GetOrDefault(league) : nullptr;
  float divisor = 60;
  float count = 1;
  if (row) {
    // AddTime and AddCnt are raised to at least 1, which rules out division by zero and a
    // standstill.
    divisor = static_cast<float>(std::max(row->AddTime, 1) * 60);
    count = static_cast<float>(std::max(row->AddCnt, 1));
  } else {
    DebugUtility::LogError(
        kTag, Format("机器人自动增长配置缺失：league={0}，使用默认 addTime=1, addCnt=1", league));
  }
  // With AddTime 2 and AddCnt 3, a stamp difference of 10800 is 180 minutes; 180 / 120 is 1.5,
  // times 3 is 4.5, so 4 points are added.
  return static_cast<int>(std::floor(count * (minutes / divisor)));
}

void FennowCupDataManager::UpdateBotData(RankData& bot, int auto_add_value, bool after_game,
                                         const std::optional<BotConfigGroup>& step,
                                         const std::optional<BotConfigGroup>& step250) {
  bot.value += auto_add_value;
  if (!after_game) {
    if (m_Data->botLogSwitch)
      DebugUtility::Log(kTag, Format("机器人: {0}, time+: {1}", BotName(bot.botCfgID), auto_add_value));
    return;
  }
  // Level 250 still draws from the first table; 251 is the first to use the other. The choice
  // follows the player's level at the time of the update.
  const bool up_to_250 = PlayerLevel() <= 250;
  const int add = BotRandomStepCnt(up_to_250 ? step250 : step, up_to_250);
  bot.value += add;
  if (m_Data->botLogSwitch)
    DebugUtility::Log(
        kTag, Format("机器人: {0}, time+: {1}, step+: {2}", BotName(bot.botCfgID), auto_add_value, add));
}

int FennowCupDataManager::BotRandomInitCnt(const std::optional<BotConfigGroup>& group) {
  int roll = 0, before = 0;
  const Score* row = Draw(group, roll, before);
  return row ? row->CollectionNum : 0;
}

int FennowCupDataManager::BotRandomStepCnt(const std::optional<BotConfigGroup>& group, bool up_to_250) {
  int roll = 0, before = 0;
  const Score* row = Draw(group, roll, before);
  // A drawn row implies that the group exists, so group can be dereferenced in the log. The logged
  // interval starts at before and is as long as the weight: 3 to 8 for weight 5 after 3.
  if (row && m_Data->botLogSwitch) {
    const char* pattern =
        up_to_250
            ? "机器人每关收集物配置(250关及以下)：league={0}，configLeague={1}，总权重={2}，随机值={3}，"
              "区间=[{4}-{5}（{6}，{7}）]，命中={8}，id={9}"
            : "机器人每关收集物配置：league={0}，configLeague={1}，总权重={2}，随机值={3}，"
              "区间=[{4}-{5}（{6}，{7}）]，命中={8}，id={9}";
    DebugUtility::Log(
        kTag, Format(pattern, m_Data->curLeague, GetCurrentRobotLeague(), group->totalWeight, roll, before,
                     before + row->Weight, before, row->Weight, row->CollectionNum, row->Id));
  }
  return row ? row->CollectionNum : 0;
}

// ---- Developer operations

bool FennowCupDataManager::DebugRegenerateCurrentRankList(int league) {
  FennowCupData& data = *m_Data;
  RankListData& list = data.curRankList;
  if (!list.IsValid()) {
    DebugUtility::LogWarning(kTag, "重新生成当前排行榜失败：当前排行榜不存在");
    return false;
  }
  // Set before the config group is asked for, so that a list stored without a mode is taken as a
  // league list.
  data.hasEnterLeague = true;
  data.curLeague = std::clamp(league, LEAGUE_MIN, LEAGUE_MAX);
  data.maxLeague = std::max(data.maxLeague, data.curLeague);
  // The player starts again from score 0, while the list's end time, theme and lastAddTime stay;
  // growth still pending is added at the next update.
  list.myData.Reset();
  list.myData.isSelf = true;
  // A list already marked classic has no config group, so it draws from leagues 1 to 5 here
  // instead of league 0.
  const int robot_league =
      data.curLeague + (GetRankConfigGroup(list) == FennowCupRankConfigGroup::NewConfig ? 5 : 0);
  FillRows(list, GetBotInitCfgGroup(robot_league));
  Save();
  DebugUtility::Log(kTag, Format("调试重新生成当前排行榜完成：league={0}，{1}", data.curLeague,
                                 GetRankListDebugText(list)));
  return true;
}

void FennowCupDataManager::DebugClearEnteredLeague() {
  FennowCupData& data = *m_Data;
  // The running list keeps its own mode. Clearing hasEnterLeague lets the next league list start
  // the player at league 1 again.
  data.hasEnterLeague = data.hasPendingLeagueTips = data.hasShownLeagueWelcome = data.hasShownLeagueTips =
      false;
  data.curLeague = data.maxLeague = 0;
  Save();
}

}  // namespace purlwick
