/*
 * Runs a timed race between the player and bots: a period opens from the welcome and holds one or
 * more rounds that share its end time. The state in m_Data gates each step: UnLock while a round
 * may open or run, WaitSettle once it has ended, Finish when the period has no further round. A
 * player's win enters through UpdateRace, while bots advance by elapsed time whenever the data is
 * refreshed, and both meet in TryPrepareSettlement. SettleRace then pays the rewards, and
 * NextRound or ReconcileRaceLifecycle moves on. The player is held twice, as myData and as a row
 * of dataList, so a change to one must be copied to the other and the rows sorted again before
 * ranks are read.
 */
#include "features/events/race/model/race_data.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "base/stable_sort.h"
#include "config/tables.h"
#include "features/events/race/model/race_hooks.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = FennowFlightDataManager::LogTag;

int64_t Now() { return TimeUtility::LocalTimeStamp(); }
const cfg::Tables* Tables() { return ConfigLoadManager::TablesOrNull(); }
int PlayerLevel() { return UserLevelDataModelManager::CurrentLevelOrFirst(); }

// Reads as closed while the manager or its data is absent, so the data pointer is tested before it
// is used.
bool IsAbOpen() {
  return AbTestManager::HasInstance() && AbTestManager::Data() && AbTestManager::Data()->IsOpenRace();
}

}  // namespace

// ---- Rounds

bool RaceData::IsExpired() const { return IsValid() && Now() >= endTime; }

// True when one row, player or bot, is at the goal. A goal of 0 or less means no goal is set;
// without that test a row at progress 0 would count as finished.
bool RaceData::HasReachedGoal() const {
  return goalProgress > 0 && std::ranges::any_of(dataList, [this](const PlayerData& row) {
           return row.progress >= goalProgress;
         });
}

// Ranks are positions in the sorted list, starting at 1. The player's rank and progress are copied
// from the row to myData, so a progress changed in myData alone is overwritten here; call
// SyncSelfToList first.
void RaceData::SortRows(bool renew_prev_rank) {
  StableSort(dataList, [](const PlayerData& a, const PlayerData& b) { return a.SortsBefore(b); });
  for (int i = 0; i < static_cast<int>(dataList.size()); ++i) {
    PlayerData& row = dataList[i];
    // Must come before the new rank is written: a row going from place 4 to 2 ends with prevRank 4
    // and rank 2. A second renewing sort with no change between would make both 2 and lose the
    // movement.
    if (renew_prev_rank) row.prevRank = row.rank;
    row.rank = i + 1;
    if (row.isSelf) {
      myData.rank = row.rank;
      if (renew_prev_rank) myData.prevRank = row.prevRank;
      myData.progress = row.progress;
    }
  }
}

void RaceData::Sort() { SortRows(true); }
// Keeps prevRank, so a small correction after a sort does not erase the places the rows moved
// from.
void RaceData::FinalSort() { SortRows(false); }

// A copy for display. Both correction flags are cleared so the bot correction cannot act on it,
// and myData is taken from the player's row so the two agree.
RaceData RaceData::Clone() const {
  RaceData copy = *this;
  copy.botCorrectionEnabled = false;
  copy.pendingBotCorrection = false;
  if (const PlayerData* self = copy.SelfRow()) copy.myData = *self;
  return copy;
}

// Records what an animation has shown so far. Bots missing from the map and an absent player value
// leave prevProgress as it was.
void RaceData::UpdatePrevProgress(const std::map<int, int>& animated_progress_by_bot_id,
                                  std::optional<int> animated_self) {
  for (PlayerData& row : dataList) {
    if (row.isSelf) {
      if (animated_self) row.prevProgress = *animated_self;
    } else if (auto found = animated_progress_by_bot_id.find(row.botCfgID);
               found != animated_progress_by_bot_id.end()) {
      row.prevProgress = found->second;
    }
  }
  if (animated_self) myData.prevProgress = *animated_self;
}

// The marked values are a floor for the bot correction, which never lowers a bot below them.
void RaceData::MarkSettlementShownProgress() {
  for (PlayerData& row : dataList) row.settlementShownProgress = row.progress;
  myData.settlementShownProgress = myData.progress;
}

PlayerData* RaceData::SelfRow() {
  for (PlayerData& row : dataList)
    if (row.isSelf) return &row;
  return nullptr;
}

// Copies progress and prevProgress from myData to the player's row; ranks travel the other way, in
// SortRows. If the row is missing it is appended, which may move the list's storage, so pointers
// into dataList must not be kept across this call.
void RaceData::SyncSelfToList() {
  if (PlayerData* self = SelfRow()) {
    self->progress = myData.progress;
    self->prevProgress = myData.prevProgress;
  } else {
    dataList.push_back(myData);
  }
}

// Gives the bots an order that does not shift with their ranks. The pointers refer to slots of
// dataList: after a sort they point at whichever row now sits there, and after a resize they may
// dangle.
std::vector<PlayerData*> RaceData::BotsById() {
  std::vector<PlayerData*> bots;
  for (PlayerData& row : dataList)
    if (!row.isSelf) bots.push_back(&row);
  StableSort(bots, [](const PlayerData* a, const PlayerData* b) { return a->botCfgID < b->botCfgID; });
  return bots;
}

// ---- Plain properties

void FennowFlightDataManager::SetHasShowGuide(bool shown) {
  m_Data->hasShowGuide = shown;
  Save();
}

void FennowFlightDataManager::SetHasShowWelcome(bool shown) {
  if (!HasCurRace()) return;
  m_Data->curRace.hasShowWelcome = shown;
  Save();
}

int FennowFlightDataManager::GetUnlockLevel() {
  return ConfigHelper::GetConstTabValueByKey("race_level", DefaultUnlockLevel);
}

// Finish does not count as unlocked, so callers that also serve a finished period have to test for
// it themselves.
bool FennowFlightDataManager::IsUnlock() const {
  return m_Data && IsAbOpen() &&
         (m_Data->state == FennowFlightState::UnLock || m_Data->state == FennowFlightState::WaitSettle);
}

bool FennowFlightDataManager::CanSettleRace() const {
  return m_Data->state == FennowFlightState::WaitSettle && m_Data->curRace.NeedSettle();
}

// A new round keeps the period's endTime, so it is allowed only while at least
// NextRoundMinRemainSeconds are left to play it.
bool FennowFlightDataManager::CanNextRound() const {
  const RaceData& race = m_Data->curRace;
  return race.IsValid() && !race.IsExpired() && race.endTime - Now() >= NextRoundMinRemainSeconds;
}

bool FennowFlightDataManager::ShouldShowSettlementTips() const {
  return IsUnlock() && HasCurRace() && MyRank() > 0;
}

// A round waiting for settlement keeps its entrance only while another round could still follow
// it; a running one needs just a shown welcome and time left.
bool FennowFlightDataManager::CanShowEntrance() const {
  if (!IsUnlock()) return false;
  const RaceData& race = m_Data->curRace;
  if (!race.IsValid() || race.IsExpired() || !race.hasShowWelcome) return false;
  if (m_Data->state == FennowFlightState::UnLock) return true;
  return m_Data->state == FennowFlightState::WaitSettle && CanNextRound();
}

int64_t FennowFlightDataManager::GetRemainingSeconds() const {
  if (!HasCurRace()) return 0;
  return std::max<int64_t>(0, m_Data->curRace.endTime - Now());
}

std::string FennowFlightDataManager::GetRaceDebugText(const RaceData* race) const {
  if (!race) return "race=null";
  return Format("state={0}, grade={1}, myRank={2}, myProgress={3}/{4}, players={5}", m_Data->state,
                race->grade, race->myData.rank, race->myData.progress, race->goalProgress,
                static_cast<int>(race->dataList.size()));
}

// Numbers bots from 1 by ascending config ID, whatever their rank, so a bot keeps its slot on
// screen while places change. With IDs 42, 7 and 19, bot 19 gets 2. The player and an unknown bot
// get 0.
int FennowFlightDataManager::GetUiBotIndex(const RaceData& race, const PlayerData& bot) {
  if (bot.isSelf) return 0;
  std::vector<int> ids;
  for (const PlayerData& row : race.dataList)
    if (!row.isSelf) ids.push_back(row.botCfgID);
  std::ranges::sort(ids);
  const auto found = std::ranges::find(ids, bot.botCfgID);
  return found == ids.end() ? 0 : static_cast<int>(found - ids.begin()) + 1;
}

std::string FennowFlightDataManager::BotName(int bot_cfg_id) {
  const cfg::Tables* tables = Tables();
  const auto* row = tables && bot_cfg_id != 0 ? tables->TbRobotName.GetOrDefault(bot_cfg_id) : nullptr;
  return row ? row->Name : std::string();
}

// ---- Unlock and lifecycle repair

void FennowFlightDataManager::ResetData() {
  DebugUtility::Log(kTag, "重置活动全部数据");
  *m_Data = FennowFlightData{};
  // The snapshot and the settlement tips are copies of a race that no longer exists after the
  // reset, so they go with it.
  snapshot_.reset();
  settlement_tips_.reset();
  Save();
}

// Brings the stored state in line with the AB switch and the player's level. A closed switch wipes
// everything unless the state is already Lock, which avoids a reset and save on each check. The
// two repairs run last, so they also see a state unlocked just now.
void FennowFlightDataManager::CheckActive() {
  FennowFlightData& data = *m_Data;
  if (!IsAbOpen()) {
    DebugUtility::Log(kTag, Format("检查活动：AB 关闭，state={0}", data.state));
    if (data.state != FennowFlightState::Lock) ResetData();
    return;
  }
  if (data.state == FennowFlightState::Lock) {
    const int unlock_level = GetUnlockLevel();
    const int user_level = PlayerLevel();
    DebugUtility::Log(kTag, Format("检查活动解锁：userLevel={0}, unlockLevel={1}, state={2}", user_level,
                                   unlock_level, data.state));
    if (user_level >= unlock_level) {
      data.state = FennowFlightState::UnLock;
      Save();
      DebugUtility::Log(kTag, "活动已解锁并保存");
    }
  }
  RecoverRaceCreatedBeforeWelcome();
  ReconcileRaceLifecycle();
}

// Drops a period whose welcome was never shown and gives its season number back, because
// CreateNewPeriod raised it. Season 4 becomes 3, and the next period is 4 again. The number never
// falls below 0.
void FennowFlightDataManager::RecoverRaceCreatedBeforeWelcome() {
  FennowFlightData& data = *m_Data;
  if (!data.curRace.IsValid() || data.curRace.hasShowWelcome) return;
  DebugUtility::Log(kTag, Format("修复 Welcome 前被提前创建的周期：season={0}, {1}", data.season,
                                 GetRaceDebugText(&data.curRace)));
  data.curRace = RaceData{};
  data.season = std::max(0, data.season - 1);
  if (data.state != FennowFlightState::Lock) data.state = FennowFlightState::UnLock;
  Save();
}

// Moves on a round that nobody advanced. SettleRace leaves a paid round in WaitSettle when another
// may follow; here that round either opens the next one or, if too little time is left by now,
// ends the period. A running round past its end time is prepared for settlement or discarded.
void FennowFlightDataManager::ReconcileRaceLifecycle() {
  FennowFlightData& data = *m_Data;
  if (data.state == FennowFlightState::WaitSettle && data.curRace.IsValid() && data.curRace.hasDelivered) {
    if (CanNextRound()) {
      NextRound();
    } else {
      data.state = FennowFlightState::Finish;
      Save();
    }
  } else if (data.state == FennowFlightState::UnLock && data.curRace.IsExpired()) {
    TryPrepareSettlement("ReconcileRaceLifecycle");
  }
}

// May change and save the state before it answers, since it reconciles first. A round waiting for
// settlement is returned even after its end time, so its result can still be shown and paid;
// otherwise an expired round gives null.
RaceData* FennowFlightDataManager::GetRace() {
  if (!IsUnlock() && m_Data->state != FennowFlightState::Finish) return nullptr;
  ReconcileRaceLifecycle();
  RaceData& race = m_Data->curRace;
  if (m_Data->state == FennowFlightState::WaitSettle) {
    DebugUtility::Log(kTag, "进关保留待结算竞速：" + GetRaceDebugText(&race));
    return &race;
  }
  return race.IsValid() && !race.IsExpired() ? &race : nullptr;
}

// ---- Periods

bool FennowFlightDataManager::NeedShowWelcome() {
  // The order matters: a leftover period without a welcome is still valid and would make
  // CanStartNewPeriod refuse, so it is removed first.
  RecoverRaceCreatedBeforeWelcome();
  ReconcileRaceLifecycle();
  return CanStartNewPeriod();
}

// Allows a period when no race is held, the hour is from StartHour up to but not including
// EndHour, and none was started today. It is more than a query: a finished race past its end time
// is cleared and saved on the way.
bool FennowFlightDataManager::CanStartNewPeriod() {
  FennowFlightData& data = *m_Data;
  if (!IsAbOpen() || data.state == FennowFlightState::Lock) return false;
  if (data.state == FennowFlightState::Finish && data.curRace.IsValid()) {
    // A finished period blocks a new one until its own end time has passed, even though no further
    // round will be opened in it.
    if (!data.curRace.IsExpired()) return false;
    data.curRace = RaceData{};
    Save();
  }
  if (data.state == FennowFlightState::WaitSettle) return false;
  if (data.curRace.IsValid()) return false;
  const DateTime now = TimeUtility::TimeStampToDateTime(Now());
  if (now.Hour() < StartHour || now.Hour() >= EndHour) return false;
  if (data.lastPeriodStartTime > 0 && TimeUtility::IsToday(data.lastPeriodStartTime)) return false;
  return data.state == FennowFlightState::UnLock || data.state == FennowFlightState::Finish;
}

// Also true when a welcomed race already exists, so a repeated call from the welcome succeeds
// without starting a second period.
bool FennowFlightDataManager::StartNewPeriodFromWelcome() {
  if (CanStartNewPeriod()) {
    CreateNewPeriod(true);
    return true;
  }
  return m_Data->curRace.IsValid() && m_Data->curRace.hasShowWelcome;
}

// Callers check CanStartNewPeriod first; nothing here refuses a period that is not allowed. The
// bots' clocks are not anchored at this point, unlike in NextRound: StartRaceIfArmed does that for
// bots that have no start time yet.
void FennowFlightDataManager::CreateNewPeriod(bool has_show_welcome) {
  FennowFlightData& data = *m_Data;
  data.season += 1;
  const int64_t now = Now();
  data.lastPeriodStartTime = now;
  RaceData& race = data.curRace;
  race.roundStartTime = now;
  race.roundLevelNum = 0;
  race.periodLevelNum = 0;
  race.grade = 1;
  race.round = 1;
  race.startTime = now;
  race.endTime = now + DurationHours * 3600;
  race.goalProgress = GetGoalOfGrade(1);
  race.hasDelivered = false;
  race.hasShowWelcome = has_show_welcome;
  race.botCorrectionEnabled = true;
  race.pendingBotCorrection = false;
  // Needs the grade set above, because the bots' pace is looked up by the race's current grade.
  RematchPlayers(race);
  data.state = FennowFlightState::UnLock;
  settlement_tips_.reset();
  Save();
  AnalyticsManager::Track512Commit(analyze::RaceOpen{.Level = PlayerLevel(), .Season = data.season});
  TrackNewRound();
  DebugUtility::Log(kTag, Format("创建新一期竞速：season={0}, goal={1}, endTime={2}, {3}", data.season,
                                 race.goalProgress, race.endTime, GetRaceDebugText(&race)));
}

void FennowFlightDataManager::TrackNewRound() {
  const RaceData& race = m_Data->curRace;
  AnalyticsManager::Track512Commit(analyze::RaceNewRound{.Grade = race.grade,
                                                         .Level = PlayerLevel(),
                                                         .Round = race.round,
                                                         .Season = m_Data->season,
                                                         .Target = race.goalProgress});
}

// ---- Rounds, grades and bots

void FennowFlightDataManager::NextRound() {
  // Replaces the round inside the same period: endTime and periodLevelNum carry on, while the
  // goal, bots and round level count start afresh. It does nothing for an unpaid round in
  // WaitSettle, which would otherwise lose its rewards, or when too little time is left.
  FennowFlightData& data = *m_Data;
  RaceData& race = data.curRace;
  if (data.state == FennowFlightState::WaitSettle && race.IsValid() && !race.hasDelivered) {
    DebugUtility::Log(kTag, "跳过下一轮：仍处于待结算且未发奖");
    return;
  }
  if (!CanNextRound()) {
    DebugUtility::Log(kTag, Format("跳过下一轮：CanNextRound=false, remain={0}", GetRemainingSeconds()));
    return;
  }
  // Read before hasDelivered is cleared and before RematchPlayers resets myData, as both are
  // needed to know who won. A paid first place at grade 3 leads to grade 4, second place stays at
  // 3, and the highest configured grade stays where it is.
  const bool promote = race.hasDelivered && race.myData.rank == 1;
  race.hasDelivered = false;
  race.round += 1;
  if (race.grade < 1) {
    race.grade = 1;
  } else if (promote) {
    race.grade = std::min(race.grade + 1, GetMaxConfiguredGrade());
  }
  race.roundStartTime = Now();
  race.roundLevelNum = 0;
  race.botCorrectionEnabled = true;
  race.pendingBotCorrection = false;
  race.goalProgress = GetGoalOfGrade(race.grade);
  RematchPlayers(race);
  // The round starts at once, so every bot's clock starts now, whatever value it held.
  AnchorBotsTo(false);
  data.state = FennowFlightState::UnLock;
  settlement_tips_.reset();
  Save();
  TrackNewRound();
  DebugUtility::Log(kTag, Format("开启下一轮：season={0}, endTime={1}, {2}", data.season, race.endTime,
                                 GetRaceDebugText(&race)));
}

// Fills the list with the player and PlayerSlotCount - 1 new bots. The player's row is pushed
// after myData is reset, so it starts clean too.
void FennowFlightDataManager::RematchPlayers(RaceData& race) {
  race.myData.Reset();
  race.myData.isSelf = true;
  race.dataList.clear();
  race.dataList.push_back(race.myData);
  std::vector<int> ids;
  if (const cfg::Tables* tables = Tables())
    for (const auto& row : tables->TbRobotName.DataList()) ids.push_back(row.Id);
  // The ID list is shared by all the draws and shrinks with each one, so no two bots take the same
  // config row.
  for (int i = 0; i < PlayerSlotCount - 1; ++i) {
    PlayerData bot;
    GenBotData(bot, ids);
    race.dataList.push_back(bot);
  }
  race.Sort();
  // Avatars are handed out after the sort, since each draw is given the avatar of the row just
  // above it in rank order. The player's own avatar is passed on the same way but is not replaced.
  int prev = 0;
  for (PlayerData& row : race.dataList) {
    if (row.isSelf) {
      prev = RaceHooks::PlayerAvatar();
      continue;
    }
    row.botProfileID = RaceHooks::RandomAvatar(prev);
    prev = row.botProfileID;
  }
}

// Takes one random entry out of `ids`. With none left the bot keeps the ID that Reset gave it, yet
// still has a pace and can race.
void FennowFlightDataManager::GenBotData(PlayerData& bot, std::vector<int>& ids) {
  bot.Reset();
  bot.botAutoAddSeconds = RandomBotAutoAddSeconds();
  if (ids.empty()) {
    DebugUtility::LogError(kTag, "机器人名称配置数量不足，无法保证机器人 ID 唯一");
    return;
  }
  const int index = Random::Global().Range(0, static_cast<int>(ids.size()));
  bot.botCfgID = ids[index];
  ids.erase(ids.begin() + index);
}

// Seconds a bot needs for one step of progress, drawn once per round. The upper bound is excluded.
// Each bound falls back on its own: Min 0 and Max 200 draw from 120 to 199.
int FennowFlightDataManager::RandomBotAutoAddSeconds() {
  const cfg::Activity::race_rebot_time* row = GetBotTimeConfigRow();
  if (!row) {
    DebugUtility::LogError(kTag, "Tbrace_rebot_time 配置为空，机器人增速回退默认区间 [120, 300)");
    return Random::Global().Range(120, 300);
  }
  int min = row->Min;
  if (min <= 1) {
    DebugUtility::LogError(kTag, "机器人增速配置最小值小于等于1，回退默认值120");
    min = 120;
  }
  int max = row->Max;
  if (max <= 1) {
    DebugUtility::LogError(kTag, "机器人增速配置最大值小于等于1，回退默认值300");
    max = 300;
  }
  // A maximum at or below the minimum leaves no range to draw from: the minimum is the pace.
  if (max <= min) return min;
  return Random::Global().Range(min, max);
}

// Picks the pace row of the race's grade for the player's level: the first with Level at or above
// it, else the last row of that grade. With levels 20, 50 and 100, level 35 takes 50 and level 140
// takes 100. This relies on the rows of a grade being in ascending level order.
const cfg::Activity::race_rebot_time* FennowFlightDataManager::GetBotTimeConfigRow() const {
  const cfg::Tables* tables = Tables();
  if (!tables || tables->TbraceRebotTime.DataList().empty()) return nullptr;
  const int level = PlayerLevel();
  const cfg::Activity::race_rebot_time* matched = nullptr;
  for (const auto& row : tables->TbraceRebotTime.DataList()) {
    if (row.Grade != m_Data->curRace.grade) continue;
    matched = &row;
    if (row.Level >= level) break;
  }
  DebugUtility::Log(
      kTag, Format("GetBotTimeConfigRow: grade={0}, userLevel={1}, matched={2}", m_Data->curRace.grade, level,
                   matched ? std::to_string(matched->Level) : std::string()));
  return matched;
}

void FennowFlightDataManager::AnchorBotsTo(bool only_if_unset) {
  const int64_t now = Now();
  for (PlayerData& row : m_Data->curRace.dataList)
    if (!row.isSelf && (!only_if_unset || row.botLastAddTime < 1)) row.botLastAddTime = now;
}

// Starts the clocks of bots that have none. Running clocks are left alone, so calling this again
// does not cost a bot the time it has gathered. The race has to be unlocked, valid and not
// expired.
void FennowFlightDataManager::StartRaceIfArmed() {
  const RaceData& race = m_Data->curRace;
  if (!IsAbOpen() || m_Data->state != FennowFlightState::UnLock || !race.IsValid() || race.IsExpired())
    return;
  AnchorBotsTo(true);
  Save();
}

void FennowFlightDataManager::SkipGuide() {
  if (!m_Data->hasShowGuide && m_Data->curRace.hasShowWelcome) SetHasShowGuide(true);
}

// Turns elapsed time into whole steps and reports whether the bot moved. At 120 s a step, last add
// at 1000 and now 1370, 370 s give 3 steps and the clock moves to 1360, so the remaining 10 s
// count towards the next one. A bot without a pace or a started clock stays put.
bool FennowFlightDataManager::AddBotProgress(PlayerData& bot) {
  const RaceData& race = m_Data->curRace;
  if (bot.isSelf || bot.botAutoAddSeconds <= 0 || bot.botLastAddTime <= 0 || !race.IsValid()) return false;
  if (race.goalProgress >= 1 && bot.progress >= race.goalProgress) return false;
  const int64_t now = Now();
  // Time after the end of the period earns nothing, however late the data is refreshed.
  const int64_t t = race.endTime <= 0 ? now : std::min(now, race.endTime);
  const int64_t elapsed = t - bot.botLastAddTime;
  if (elapsed < bot.botAutoAddSeconds) return false;
  int64_t steps = elapsed / bot.botAutoAddSeconds;
  // Stops at the goal: a bot at 8 of 10 with 5 steps due takes 2.
  if (race.goalProgress > 0) steps = std::min<int64_t>(steps, std::max(0, race.goalProgress - bot.progress));
  if (steps < 1) return false;
  bot.botLastAddTime += steps * bot.botAutoAddSeconds;
  bot.progress += static_cast<int>(steps);
  return true;
}

bool FennowFlightDataManager::UpdateBotProgress() {
  bool changed = false;
  // `|=` calls AddBotProgress for every row; a short-circuiting `||` would stop advancing bots
  // after the first that moved. Callers sort when this returns true.
  for (PlayerData& row : m_Data->curRace.dataList) changed |= AddBotProgress(row);
  return changed;
}

// Lets bots catch up with the clock and reports whether a round is waiting to be settled.
bool FennowFlightDataManager::RefreshRaceProgress() {
  RaceData& race = m_Data->curRace;
  if (m_Data->state == FennowFlightState::UnLock && race.IsValid()) {
    const bool changed = UpdateBotProgress();
    if (changed) race.Sort();
    // TryPrepareSettlement saves on the paths reachable here, so the bot progress just made is
    // stored without a Save of its own.
    if (race.NeedSettle()) return TryPrepareSettlement("RefreshRaceProgress");
    if (changed) Save();
    return false;
  }
  if (m_Data->state == FennowFlightState::WaitSettle) return CanSettleRace();
  return false;
}

// ---- The player's win

bool FennowFlightDataManager::UpdateRace() {
  // Counts one level won by the player. True means the round is now waiting for settlement,
  // including when it already was, in which case the win adds nothing.
  if (!IsUnlock()) {
    DebugUtility::Log(kTag, "跳过竞速更新：活动未解锁");
    return false;
  }
  if (m_Data->state == FennowFlightState::WaitSettle) {
    DebugUtility::Log(kTag, "跳过竞速更新：当前待结算");
    return true;
  }
  RaceData& race = m_Data->curRace;
  if (!race.IsValid()) {
    DebugUtility::Log(kTag, "跳过竞速更新：当期未开启");
    return false;
  }
  // Taken before any change, because preparing the settlement may discard the race. A win after
  // the end still raises the level counts but gives no progress.
  const bool expired = race.IsExpired();
  race.roundLevelNum += 1;
  race.periodLevelNum += 1;
  if (expired) {
    const bool waiting = TryPrepareSettlement("UpdateRaceExpired");
    if (waiting) {
      settlement_tips_ = m_Data->curRace.Clone();
      m_Data->curRace.MarkSettlementShownProgress();
    }
    // Also when the round was discarded: the level counts were raised above.
    Save();
    DebugUtility::Log(kTag, Format("跳过竞速更新：当期已结束（本关不加进度），进入待结算={0}，{1}", waiting,
                                   GetRaceDebugText(&m_Data->curRace)));
    return waiting;
  }
  // Progress is raised in myData, copied to the row, then sorted; in another order the sort would
  // put the old row value back into myData.
  race.myData.progress += 1;
  race.SyncSelfToList();
  UpdateBotProgress();
  race.Sort();
  race.pendingBotCorrection = true;
  TryConsumeBotCorrection("UpdateRace");
  // The tips are copied before the marks are renewed, so the copy keeps the progress shown last
  // time next to the new one. From then on the correction may not lower a bot below what this copy
  // shows.
  settlement_tips_ = race.Clone();
  race.MarkSettlementShownProgress();
  const bool reached = race.HasReachedGoal();
  if (reached) {
    TryPrepareSettlement("UpdateRace");
  } else {
    Save();
  }
  const bool waiting = m_Data->state == FennowFlightState::WaitSettle;
  DebugUtility::Log(kTag, Format("竞速更新完成：reachedGoal={0}, entered={1}, {2}", reached, waiting,
                                 GetRaceDebugText(&race)));
  return waiting;
}

// ---- The end of a round

bool FennowFlightDataManager::TryPrepareSettlement(const std::string& source) {
  // Single gate into WaitSettle for normal play. It brings the bots up to date, drops an expired
  // race nobody moved in, applies a pending correction, and then decides. Returns true when the
  // round waits for settlement.
  RaceData& race = m_Data->curRace;
  if (m_Data->state == FennowFlightState::UnLock && race.IsValid()) {
    if (UpdateBotProgress()) race.Sort();
    if (DiscardExpiredRaceIfNotJoined()) return false;
    if (race.NeedSettle()) {
      TryConsumeBotCorrection(source);
      // Asked again because the correction may have pulled back the bot that ended the round: at a
      // goal of 10, a bot lowered from 10 to 9 lets the round go on.
      if (race.NeedSettle()) {
        EnterWaitSettle();
        return true;
      }
    }
    Save();
    return false;
  }
  if (m_Data->state == FennowFlightState::WaitSettle && race.IsValid()) return race.NeedSettle();
  return false;
}

// An expired race in which no row has made progress has no result worth settling: it is cleared
// and the period finished without rewards. One step by any row, bot or player, keeps it.
bool FennowFlightDataManager::DiscardExpiredRaceIfNotJoined() {
  RaceData& race = m_Data->curRace;
  if (!race.IsExpired()) return false;
  if (std::ranges::any_of(race.dataList, [](const PlayerData& row) { return row.progress >= 1; }))
    return false;
  DebugUtility::Log(kTag, "到期且全员进度为 0，丢弃旧数据：" + GetRaceDebugText(&race));
  m_Data->curRace = RaceData{};
  m_Data->state = FennowFlightState::Finish;
  Save();
  return true;
}

void FennowFlightDataManager::EnterWaitSettle() {
  // Already waiting means nothing to do, not even a save.
  if (m_Data->state == FennowFlightState::WaitSettle) return;
  m_Data->state = FennowFlightState::WaitSettle;
  Save();
  DebugUtility::Log(kTag, Format("进入待结算：expired={0}, reachedGoal={1}", m_Data->curRace.IsExpired(),
                                 m_Data->curRace.HasReachedGoal()));
}

void FennowFlightDataManager::CreateSnapshotData() {
  if (HasCurRace()) {
    // Keeps the round as it is now, so its grade and rows can still be read after NextRound has
    // replaced them.
    snapshot_ = m_Data->curRace.Clone();
  } else {
    snapshot_.reset();
  }
}

// ---- Settlement and rewards

void FennowFlightDataManager::SettleRace() {
  RaceData& race = m_Data->curRace;
  if (!race.IsValid()) return;
  // The rewards and the mark that they were given are saved as one.
  const SaveTogether together;
  // A round that has ended but was not yet moved to WaitSettle is moved here. This may also
  // discard the race, and the state check that follows catches that.
  TryPrepareSettlement("SettleRace");
  if (m_Data->state != FennowFlightState::WaitSettle || !race.NeedSettle()) {
    DebugUtility::Log(kTag, Format("跳过结算：state={0}, needSettle={1}", m_Data->state, race.NeedSettle()));
    return;
  }
  const bool expired = race.IsExpired();
  // The rank that is paid comes from this sort, so it has to run before rank is read.
  race.Sort();
  const int rank = race.myData.rank;
  const int grade = race.grade;
  const int64_t remain = GetRemainingSeconds();
  DebugUtility::Log(kTag, Format("竞速结算完成：expired={0}, reachedGoal={1}, myRank={2}, remain={3}, {4}",
                                 expired, race.HasReachedGoal(), rank, remain, GetRaceDebugText(&race)));
  GrantRewards(rank, grade);
  // Marks the round as paid. NextRound needs it for promotion, and ReconcileRaceLifecycle needs it
  // to move the round on.
  race.hasDelivered = true;
  const int minutes = static_cast<int>(std::max<int64_t>(0, (Now() - race.roundStartTime) / 60));
  AnalyticsManager::Track512Commit(analyze::RaceEndRound{.Grade = grade,
                                                         .Level = PlayerLevel(),
                                                         .LevelNum = race.roundLevelNum,
                                                         .Rank = rank,
                                                         .Round = race.round,
                                                         .Season = m_Data->season,
                                                         .Target = race.goalProgress,
                                                         .Time = minutes});
  // The state stays WaitSettle while another round is possible; NextRound or
  // ReconcileRaceLifecycle opens it later.
  if (CanNextRound()) {
    Save();
    return;
  }
  m_Data->state = FennowFlightState::Finish;
  using End = analyze::RaceEnd;
  End end;
  // Reaching this point without having expired means the remaining time is too short for another
  // round.
  end.EndType = expired ? End::EndTypeEnum::EndTypeTimeUp : End::EndTypeEnum::EndTypeHalfHour;
  end.Level = PlayerLevel();
  end.LevelNum = race.periodLevelNum;
  end.Rank = rank;
  end.Round = race.round;
  end.Season = m_Data->season;
  AnalyticsManager::Track512Commit(end);
  Save();
  DebugUtility::Log(kTag, Format("活动结束（不可开下一轮）：remain={0}", remain));
}

// Entries with a count below 1 are skipped, though the logged reward count includes them.
void FennowFlightDataManager::GrantRewards(int rank, int grade) {
  const std::vector<cfg::AwardItem> rewards = GetRewardsByGrade(rank, grade);
  for (const cfg::AwardItem& item : rewards)
    if (item.ItemCnt >= 1)
      UserPropDataManager::Instance().AddProp(item.ItemID, item.ItemCnt, "race_free", true, false);
  DebugUtility::Log(kTag, Format("竞速发奖完成：grade={0}, rank={1}, rewardCount={2}", std::max(1, grade),
                                 rank, static_cast<int>(rewards.size())));
}

const cfg::Activity::race_reward* FennowFlightDataManager::GetGradeRewardConfig(int grade) {
  const cfg::Tables* tables = Tables();
  if (!tables || tables->TbraceReward.DataList().empty()) {
    DebugUtility::LogWarning(kTag, "Tbrace_reward 配置为空");
    return nullptr;
  }
  // Grades below 1 count as 1. A grade without its own row takes the row at its position, or the
  // last one: with 5 rows and none for grade 7, index 4 is used. The table is known to hold a row
  // here, so the index is valid.
  const int g = std::max(1, grade);
  if (const auto* row = tables->TbraceReward.GetOrDefault(g)) return row;
  const auto& rows = tables->TbraceReward.DataList();
  const auto& fallback = rows[std::min<size_t>(g, rows.size()) - 1];
  DebugUtility::LogWarning(kTag,
                           Format("Tbrace_reward 未找到 grade={0}，回退到配置 Round={1}", g, fallback.Round));
  return &fallback;
}

int FennowFlightDataManager::GetGoalOfGrade(int grade) {
  const cfg::Activity::race_reward* row = GetGradeRewardConfig(grade);
  return row && row->Target >= 1 ? row->Target : DefaultGoalProgress;
}

int FennowFlightDataManager::GetMaxConfiguredGrade() {
  const cfg::Tables* tables = Tables();
  return tables ? std::max<int>(1, static_cast<int>(tables->TbraceReward.DataList().size())) : 1;
}

// Ranks outside 1 to PlayerSlotCount, such as 0 for a player not yet ranked, earn nothing. Places
// from 4 on share Reward4.
std::vector<cfg::AwardItem> FennowFlightDataManager::GetRewardsByGrade(int rank, int grade) {
  if (rank < 1 || rank > PlayerSlotCount) return {};
  const cfg::Activity::race_reward* row = GetGradeRewardConfig(grade);
  if (!row) return {};
  switch (rank) {
    case 1: return row->Reward1;
    case 2: return row->Reward2;
    case 3: return row->Reward3;
    default: return row->Reward4;
  }
}

std::vector<cfg::AwardItem> FennowFlightDataManager::GetRewards(int rank) const {
  return GetRewardsByGrade(rank, HasCurRace() ? m_Data->curRace.grade : 1);
}

std::vector<cfg::AwardItem> FennowFlightDataManager::GetRewards(int rank, int round) const {
  int grade = HasCurRace() ? m_Data->curRace.grade : 1;
  // The live race may already be in its next round at a higher grade. With a snapshot of round 2
  // at grade 2 and a live round 3 at grade 3, asking for round 2 gives the rewards of grade 2.
  if (snapshot_ && snapshot_->round == round) grade = snapshot_->grade;
  return GetRewardsByGrade(rank, grade);
}

// ---- The catch-up correction

bool FennowFlightDataManager::TryConsumeBotCorrection(const std::string& source) {
  // The request is cleared only when a bot was really changed. One that finds nothing to do stays
  // pending, and TryPrepareSettlement may use it later. FinalSort keeps the prevRank set by the
  // sort of the win.
  RaceData& race = m_Data->curRace;
  if (!race.IsValid() || !race.pendingBotCorrection || !TryApplyBotProgressCorrection()) return false;
  race.pendingBotCorrection = false;
  race.FinalSort();
  Save();
  DebugUtility::Log(kTag, "机器人进度修正：source=" + source + ", " + GetRaceDebugText(&race));
  return true;
}

// Moves at most one bot by one step to keep the race close to the player. It first checks that the
// list is full, that ranks match positions and that myData agrees with the single player row,
// because neighbours are then found by index.
bool FennowFlightDataManager::TryApplyBotProgressCorrection() {
  RaceData& race = m_Data->curRace;
  if (!race.IsValid() || race.dataList.size() != PlayerSlotCount || !race.botCorrectionEnabled) return false;
  int self_index = -1;
  for (int i = 0; i < PlayerSlotCount; ++i) {
    const PlayerData& row = race.dataList[i];
    if (row.rank != i + 1) return false;
    if (row.isSelf) {
      if (self_index >= 0) return false;
      self_index = i;
    }
  }
  if (self_index < 0 || race.myData.rank != self_index + 1) return false;
  const PlayerData& me = race.dataList[self_index];
  if (me.progress != race.myData.progress) return false;
  const int place = self_index + 1;
  // Null for a place outside the list and for the player's own place.
  auto bot_at = [&race](int place_of) -> PlayerData* {
    if (place_of < 1 || place_of > PlayerSlotCount) return nullptr;
    PlayerData& row = race.dataList[place_of - 1];
    return row.isSelf ? nullptr : &row;
  };
  const int goal = race.goalProgress;
  auto raise = [&](PlayerData& bot) {
    int next = bot.progress + 1;
    if (goal > 0) next = std::min(next, goal);
    if (next <= bot.progress) return false;
    bot.progress = next;
    // Restarting the clock keeps time gathered earlier from adding a further step right after the
    // correction.
    bot.botLastAddTime = Now();
    return true;
  };
  auto lower = [&](PlayerData& bot) {
    // Never below what the player has been shown of it.
    const int next = std::max({bot.prevProgress, bot.settlementShownProgress, bot.progress - 1});
    if (next >= bot.progress) return false;
    bot.progress = next;
    bot.botLastAddTime = Now();
    return true;
  };
  const int mine = me.progress;
  // A leading player gets a closer follower: at 5 against 3, the second bot rises to 4. A bot
  // already level with the player is left alone.
  if (place == 1) {
    PlayerData* second = bot_at(2);
    return second && mine - second->progress >= 1 && raise(*second);
  }
  if (place == 3) {
    PlayerData* ahead = bot_at(2);
    PlayerData* behind = bot_at(4);
    // A missing neighbour gives -1, which fails the tests for a gap of 2.
    const int a = ahead ? ahead->progress - mine : -1;
    const int d = behind ? mine - behind->progress : -1;
    // With both gaps at 2 or more the wider one shrinks, and a tie goes to the bot ahead. With 8
    // ahead, the player at 5 and 1 behind, the gaps are 3 and 4, so the bot behind rises to 2.
    if (a >= 2 && d >= 2) return d > a ? raise(*behind) : lower(*ahead);
    if (a >= 2) return lower(*ahead);
    if (d >= 2) return raise(*behind);
    return false;
  }
  // In the other places the bot just ahead is lowered, provided it leads by 2 or more, so it never
  // drops below the player.
  PlayerData* ahead = bot_at(place - 1);
  return ahead && ahead->progress - mine >= 2 && lower(*ahead);
}

// ---- Developer operations

bool FennowFlightDataManager::DebugRandomizeProgress() {
  RaceData& race = m_Data->curRace;
  if (!race.IsValid()) {
    DebugUtility::Log(kTag, "调试随机进度失败：当期未开启");
    return false;
  }
  // Limits rows to values under the goal, so the random state does not finish the round. For a
  // goal of 10 and a prevProgress of 4, progress ends between 4 and 8.
  const int m = race.goalProgress < 1 ? 0 : race.goalProgress - 1;
  for (PlayerData& row : race.dataList) {
    row.prevProgress = Random::Global().Range(0, m);
    row.progress = row.prevProgress + Random::Global().Range(0, m - row.prevProgress);
    if (row.isSelf) {
      race.myData.progress = row.progress;
      race.myData.prevProgress = row.prevProgress;
    }
  }
  race.Sort();
  Save();
  DebugUtility::Log(kTag, "调试随机进度完成：" + GetRaceDebugText(&race));
  return true;
}

bool FennowFlightDataManager::DebugDisableBotCorrection() {
  RaceData& race = m_Data->curRace;
  if (!race.IsValid()) return false;
  // Lasts for this round; NextRound and CreateNewPeriod switch the correction on again.
  race.botCorrectionEnabled = false;
  Save();
  DebugUtility::Log(kTag, Format("调试模拟老版本轮次：botCorrectionEnabled=false, round={0}, {1}", race.round,
                                 GetRaceDebugText(&race)));
  return true;
}

bool FennowFlightDataManager::DebugSetMyRank(int target_rank) {
  RaceData& race = m_Data->curRace;
  if (!race.IsValid() || target_rank < 1 || target_rank > PlayerSlotCount) return false;
  race.myData.progress = race.myData.prevProgress = 0;
  race.SyncSelfToList();
  // For target 3, the two bots with the lowest IDs get 1 and all others stay at 0 with the player.
  // The order among equals is left to the sort, so the result is checked at the end.
  int placed = 0;
  for (PlayerData* bot : race.BotsById()) {
    const int value = placed++ < target_rank - 1 ? 1 : 0;
    bot->progress = bot->prevProgress = value;
  }
  race.hasDelivered = false;
  m_Data->state = FennowFlightState::UnLock;
  race.Sort();
  Save();
  DebugUtility::Log(kTag,
                    Format("调试设置玩家名次完成：target={0}, {1}", target_rank, GetRaceDebugText(&race)));
  return race.myData.rank == target_rank;
}

bool FennowFlightDataManager::DebugSetMyProgressOneBeforeGoal() {
  RaceData& race = m_Data->curRace;
  if (!race.IsValid() || race.goalProgress <= 0) return false;
  race.myData.prevProgress = race.myData.progress;
  race.myData.progress = race.goalProgress - 1;
  race.SyncSelfToList();
  race.hasDelivered = false;
  m_Data->state = FennowFlightState::UnLock;
  race.Sort();
  Save();
  DebugUtility::Log(kTag, "调试设置玩家距离目标1关：" + GetRaceDebugText(&race));
  return true;
}

bool FennowFlightDataManager::DebugPrepareSettlementAtCurrentRank() {
  RaceData& race = m_Data->curRace;
  const int rank = race.myData.rank;
  if (!race.IsValid() || race.goalProgress <= 0 || rank < 1 || rank > PlayerSlotCount) return false;
  race.hasDelivered = false;
  // With clocks set to the end time no bot has elapsed time left to turn into progress, so the
  // prepared ranks hold until settlement.
  for (PlayerData& row : race.dataList)
    if (!row.isSelf) row.botLastAddTime = race.endTime;
  // Someone has to reach the goal without changing the player's place: the player when first, else
  // the bot just ahead. At rank 3 that is index 1, the second row.
  PlayerData* finisher = rank == 1 ? race.SelfRow() : &race.dataList[rank - 2];
  if (!finisher) return false;
  finisher->prevProgress = finisher->progress;
  finisher->progress = race.goalProgress;
  if (finisher->isSelf) {
    race.myData.prevProgress = finisher->prevProgress;
    race.myData.progress = finisher->progress;
  }
  race.Sort();
  if (race.myData.rank != rank) {
    DebugUtility::LogError(
        kTag, Format("调试准备结算失败：名次发生变化，expected={0}, actual={1}", rank, race.myData.rank));
    return false;
  }
  settlement_tips_ = race.Clone();
  EnterWaitSettle();
  // EnterWaitSettle returns without saving when the state was already WaitSettle, so the new
  // progress is saved here.
  Save();
  DebugUtility::Log(kTag, "调试按当前名次准备结算完成：" + GetRaceDebugText(&race));
  return true;
}

bool FennowFlightDataManager::DebugPrepareSettlementAtRank(int target_rank) {
  if (!DebugSetMyRank(target_rank) || !DebugPrepareSettlementAtCurrentRank()) return false;
  DebugUtility::Log(kTag, Format("调试按指定名次准备结算完成：target={0}, {1}", target_rank,
                                 GetRaceDebugText(&m_Data->curRace)));
  return true;
}

bool FennowFlightDataManager::DebugAddBotProgress(int bot_index, int add_progress) {
  RaceData& race = m_Data->curRace;
  if (!race.IsValid() || add_progress < 1) return false;
  std::vector<PlayerData*> bots = race.BotsById();
  if (bot_index < 1 || bot_index > static_cast<int>(bots.size())) return false;
  PlayerData& bot = *bots[bot_index - 1];
  bot.prevProgress = bot.progress;
  bot.progress += add_progress;
  if (race.goalProgress > 0) bot.progress = std::min(bot.progress, race.goalProgress);
  // Copied before the sort, after which `bot` may refer to another row.
  const int progress = bot.progress;
  race.Sort();
  if (race.NeedSettle()) {
    EnterWaitSettle();
  } else {
    Save();
  }
  DebugUtility::Log(kTag, Format("调试增加机器人进度：bot={0}, add={1}, progress={2}, {3}", bot_index,
                                 add_progress, progress, GetRaceDebugText(&race)));
  return true;
}

// Index 0 is the player and 1 onwards the bots by ID. Values above the goal are cut to it;
// negative ones are refused. Reaching the goal does not enter settlement here; a later refresh
// does.
bool FennowFlightDataManager::DebugSetProgress(int index, int progress) {
  RaceData& race = m_Data->curRace;
  if (!race.IsValid() || progress < 0 || index < 0) return false;
  if (race.goalProgress > 0) progress = std::min(progress, race.goalProgress);
  if (index == 0) {
    race.myData.prevProgress = race.myData.progress;
    race.myData.progress = progress;
    race.SyncSelfToList();
  } else {
    std::vector<PlayerData*> bots = race.BotsById();
    if (index > static_cast<int>(bots.size())) return false;
    bots[index - 1]->prevProgress = bots[index - 1]->progress;
    bots[index - 1]->progress = progress;
  }
  race.Sort();
  Save();
  DebugUtility::Log(
      kTag, Format("调试设置进度：index={0}, progress={1}, {2}", index, progress, GetRaceDebugText(&race)));
  return true;
}

std::string FennowFlightDataManager::DebugBuildStateAndRewardText() const {
  const RaceData& race = m_Data->curRace;
  if (!race.IsValid()) return "FennowFlight race=null";
  std::string text = "FennowFlight " + GetRaceDebugText(&race) + ", round=" + std::to_string(race.round) +
                     ", remain=" + std::to_string(GetRemainingSeconds()) + "s";
  // BotsById needs a race it may modify, and its pointers refer to this copy, which has to outlive
  // the loop.
  RaceData copy = race;
  int n = 1;
  for (const PlayerData* bot : copy.BotsById())
    text += Format("\nBot{0}: rank={1}, progress={2}/{3}, interval={4}s", n++, bot->rank, bot->progress,
                   race.goalProgress, bot->botAutoAddSeconds);
  text += "\nRewards:";
  for (const cfg::AwardItem& item : GetRewardsByGrade(race.myData.rank, race.grade))
    text += Format(" {0}x{1}", item.ItemID, item.ItemCnt);
  return text;
}

}  // namespace purlwick
