/*
 * Keeps the progress of a once-a-day timed level and picks which level that is. GetDcActState
 * decides from the player's level what is open, CheckNewDay starts a day and asks
 * DailyChallengeLevelHelper for its level, and InitChallengeTempData then starts a run whose clock
 * lives in t_data_. OnFinishDay writes the result to the calendar, which the counters and the icon
 * state read back. SetAbConfigLevel has to run before the level gates are asked, and CheckNewDay
 * before a run starts, because the run takes its date from the saved Today.
 */
#include "features/activities/model/daily_challenge_data.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "config/tables.h"
#include "engine/text/localization.h"
#include "features/activities/model/activity_clock.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/game_ab_data.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/rules/obstacle_kinds.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "DailyChallenge";

int LevelId() { return UserLevelDataModelManager::CurrentLevelOrFirst(); }

// Both ends included.
float RandomInclusive(float min, float max) {
  // The shift leaves a 24-bit number, so dividing by 2^24 - 1 gives 0 for the smallest draw and
  // exactly 1 for the largest. Dividing by 2^24 would never reach max.
  constexpr double kSteps = (1 << 24) - 1;
  return min + static_cast<float>((max - min) * static_cast<double>(Random::Global().Next() >> 40) / kSteps);
}

}  // namespace

void DailyChallengeDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  t_data_ = std::make_unique<DailyChallengeTempData>();
  Save();
}

// Counts state One alone, so days in Two or Three are left out, whereas HaveFinishDay accepts any
// state above UnLock.
int DailyChallengeDataManager::GetFinishedLevels() const {
  if (!m_Data) return 0;
  int count = 0;
  for (const auto& [year, months] : m_Data->Calendar)
    for (const auto& [month, days] : months)
      for (const auto& [day, state] : days) count += state == RecordState::One;
  return count;
}

bool DailyChallengeDataManager::HaveFinishDay() const {
  if (!m_Data) return false;
  for (const auto& [year, months] : m_Data->Calendar)
    for (const auto& [month, days] : months)
      for (const auto& [day, state] : days)
        if (state > RecordState::UnLock) return true;
  return false;
}

// Looks up with Find at each depth, so asking about a day never adds empty years or months to the
// calendar. A day without an entry reads as Lock.
RecordState DailyChallengeDataManager::GetRecordState(int year, int month, int day) const {
  if (!m_Data) return RecordState::Lock;
  const auto* months = m_Data->Calendar.Find(year);
  const auto* days = months ? months->Find(month) : nullptr;
  const RecordState* state = days ? days->Find(day) : nullptr;
  return state ? *state : RecordState::Lock;
}

// Goes by the clock and not by the saved Today. Just after midnight the new date has no entry yet,
// so the icon leaves Finish even before CheckNewDay has run.
RecordState DailyChallengeDataManager::GetTodayRecordState() const {
  const DateTime today = WallClock::Today();
  return GetRecordState(today.Year(), today.Month(), today.Day());
}

void DailyChallengeDataManager::SetRecordState(int year, int month, int day, RecordState state) {
  m_Data->Calendar[year][month].Set(day, state);
  Save();
}

// Credits the date noted when the run began: a run started at 23:58 and won at 00:03 finishes the
// earlier day.
void DailyChallengeDataManager::OnFinishDay() {
  const DailyChallengeTempData& temp = EnsureTempData();
  OnFinishDay(temp.Year, temp.Month, temp.Day);
}

bool DailyChallengeDataManager::IsAbUnlock() { return GameAbData::IsOpenDc(); }

void DailyChallengeDataManager::SetAbConfigLevel() {
  const std::shared_ptr<GameAbData> ab = AbTestManager::Data();
  ab_unlock_level_ = ab->DcUnlockLevel();
  ab_challenge_level_ = ab->DcChallengeLevel();
}

// The lower of the frozen and the configured level wins, with 0 meaning not frozen yet. Frozen at
// 40, a configured 60 still gives 40, so a player who got in stays in; a configured 30 gives 30.
// Before SetAbConfigLevel the configured level is 0, and so is the result.
int DailyChallengeDataManager::GetUnlockLevel() const {
  const int frozen = m_Data->UnlockLevel;
  return frozen != 0 && frozen < ab_unlock_level_ ? frozen : ab_unlock_level_;
}

int DailyChallengeDataManager::GetChallengeLevel() const {
  const int frozen = m_Data->ChallengeLevel;
  return frozen != 0 && frozen < ab_challenge_level_ ? frozen : ab_challenge_level_;
}

// Freezes each gate the first time the player stands at or above it. What is stored is the gate
// and not the player's level: at level 42 with a gate of 40, 40 is kept. While the feature is
// switched off nothing is frozen.
void DailyChallengeDataManager::CheckActive() {
  if (!IsAbUnlock()) return;
  const int level = LevelId();
  bool stored = false;
  if (m_Data->UnlockLevel == 0 && level >= GetUnlockLevel()) {
    m_Data->UnlockLevel = GetUnlockLevel();
    stored = true;
  }
  if (m_Data->ChallengeLevel == 0 && level >= GetChallengeLevel()) {
    m_Data->ChallengeLevel = GetChallengeLevel();
    stored = true;
  }
  if (stored) Save();
}

// Not a plain query: CheckActive runs first and may write the save. The challenge gate is tested
// before the unlock gate, since a player past both must get Challenge.
DcActState DailyChallengeDataManager::GetDcActState() {
  CheckActive();
  if (!IsAbUnlock()) return DcActState::Lock;
  const int level = LevelId();
  if (level >= GetChallengeLevel()) return DcActState::Challenge;
  return level >= GetUnlockLevel() ? DcActState::Unlock : DcActState::Lock;
}

DcIconState DailyChallengeDataManager::GetDcIconState() {
  switch (GetDcActState()) {
    case DcActState::Lock: return DcIconState::Hide;
    case DcActState::Unlock: return DcIconState::UnLock;
    case DcActState::Challenge: return IsTodayFinished() ? DcIconState::Finish : DcIconState::Challenge;
  }
  return DcIconState::Hide;
}

// Keeps one level for the whole calendar day. Dates are compared for being different, not later,
// so a clock set back to yesterday also starts a new day and draws another level.
void DailyChallengeDataManager::CheckNewDay() {
  const int64_t now = TimeUtility::DateTimeToTimeStamp(WallClock::Now());
  if (!IsSameDay(now, m_Data->Today)) {
    m_Data->Today = now;
    m_Data->DcLevelId = GetNewDcLevelId();
    m_Data->TodayPlayCount = 0;
  }
  DebugUtility::Log(kTag, Format("now use DcLevel: {0}", m_Data->DcLevelId));
}

// Each draw is appended, fallback levels and repeats included, because the position in this list
// is what later tells how long ago a level was used.
int DailyChallengeDataManager::GetNewDcLevelId() {
  const int level = DailyChallengeLevelHelper::GetNextLevelId(GetHasUsedLevels());
  m_Data->HasUsedLevels.push_back(level);
  Save();
  return level;
}

std::vector<int> DailyChallengeDataManager::GetHasUsedLevels() const {
  std::string text = "has Show DcLevel: ";
  for (const int level : m_Data->HasUsedLevels) text += Format("{0},", level);
  DebugUtility::Log(kTag, text);
  return m_Data->HasUsedLevels;
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 are two days, 00:01 and 23:59 of one
// date are the same day.
bool DailyChallengeDataManager::IsSameDay(int64_t day1, int64_t day2) {
  return TimeUtility::TimeStampToDateTime(day1).Date() == TimeUtility::TimeStampToDateTime(day2).Date();
}

DailyChallengeTempData& DailyChallengeDataManager::EnsureTempData() {
  if (!t_data_) t_data_ = std::make_unique<DailyChallengeTempData>();
  return *t_data_;
}

// The date comes from the saved Today, so the run belongs to the day its level was drawn for.
// Remaining and limit start equal, which makes their ratio in GetCompleteText the share of time
// left.
void DailyChallengeDataManager::InitChallengeTempData(int need_time) {
  const DateTime day = TimeUtility::TimeStampToDateTime(m_Data->Today);
  t_data_ = std::make_unique<DailyChallengeTempData>(DailyChallengeTempData{.Year = day.Year(),
                                                                            .Month = day.Month(),
                                                                            .Day = day.Day(),
                                                                            .TodayChallengeCount = 1,
                                                                            .AddTimeCount = 0,
                                                                            .RemainingSeconds = need_time,
                                                                            .LimitSeconds = need_time});
  SetRecordState(day.Year(), day.Month(), day.Day(), RecordState::UnLock);
  ++m_Data->TodayPlayCount;
  // SetRecordState has saved already, but before the play count went up, so the count needs this
  // second save.
  Save();
}

// Clamps before adding, so an overrun clock does not eat into the bonus: -2 left plus 30 gives 30,
// not 28. The limit grows by the same amount, and AddTimeCount rules out the time-based praise for
// this run.
void DailyChallengeDataManager::AddGameTimes(int add_time) {
  DailyChallengeTempData& temp = EnsureTempData();
  ++temp.AddTimeCount;
  temp.RemainingSeconds = std::max(0, temp.RemainingSeconds) + add_time;
  temp.LimitSeconds = std::max(0, temp.LimitSeconds) + add_time;
}

void DailyChallengeDataManager::SetGameTimes(int remaining_seconds) {
  EnsureTempData().RemainingSeconds = std::max(0, remaining_seconds);
}

int DailyChallengeDataManager::GetGameTimes() { return EnsureTempData().RemainingSeconds; }

int DailyChallengeDataManager::GetNeedAddTime() { return AbTestManager::Data()->ChallengeAddTime(); }

// Chooses the praise in order: time left, first play of the day, common text. The first needs a
// run without added time and more than a tenth of the limit left.
std::string DailyChallengeDataManager::GetCompleteText() const {
  if (!t_data_) return Localization::Get("challenge_encourage_common");
  const DailyChallengeTempData& temp = *t_data_;
  const int remaining = std::max(0, temp.RemainingSeconds);
  int limit = std::max(0, temp.LimitSeconds);
  if (temp.AddTimeCount < 1 && remaining > limit * 0.1) {
    if (limit == 0) {
      DebugUtility::LogError(kTag, "limitSeconds<0");
      limit = 1000;
    }
    const double fraction = std::clamp(static_cast<double>(remaining) / limit, 0.0, 1.0);
    // Maps the share of time left onto 96 to 99: 30 of 60 seconds is 0.5 and shows 97.5.
    return Localization::Get("challenge_encourage_time", Format("{0:0.0}", 96 + 3 * fraction));
  }
  if (m_Data->TodayPlayCount == 1) {
    const float percent =
        RandomInclusive(DailyChallengeConst::FastClearPercentMin, DailyChallengeConst::FastClearPercentMax);
    return Localization::Get("challenge_encourage_first", Format("{0:0.0}", percent));
  }
  return Localization::Get("challenge_encourage_common");
}

int DailyChallengeDataManager::GetCountdownUntilNextDailyReset() const {
  return activity_clock::CountdownToNextLocalMidnight();
}

std::string DailyChallengeDataManager::GetHomeEntryTimeText() const {
  return TimerUtil::FormatActivityTime(GetCountdownUntilNextDailyReset());
}

std::string DailyChallengeDataManager::FormatTime(int seconds) {
  return TimerUtil::FormatActivityTime(seconds);
}

void DailyChallengeDataManager::SetGuideGame(bool on) {
  m_Data->HasGuideGame = on;
  Save();
}

void DailyChallengeDataManager::SetGuideIcon(bool on) {
  m_Data->HasGuideIcon = on;
  Save();
}

void DailyChallengeDataManager::SetGuideWelcome(bool on) {
  m_Data->HasGuideWelcome = on;
  Save();
}

std::vector<cfg::Pack::DcObstacle> DailyChallengeLevelHelper::GetObstacleConfigs() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables ? tables->TbDcObstacle.DataList() : std::vector<cfg::Pack::DcObstacle>{};
}

// The player's record lists obstacle kinds by number, written as text, so the table's name is
// first turned into its kind. An unknown name or a missing record counts as not met.
bool DailyChallengeLevelHelper::IsUserHasObstacle(std::string_view obstacle) {
  const auto& names = ObstacleMappping::ObstacleDic();
  const auto kind = names.find(obstacle);
  if (kind == names.end()) return false;
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  return record && std::ranges::count(record->PurlwickShownObstaclePresentations,
                                      std::to_string(static_cast<int>(kind->second))) > 0;
}

// Blank pieces are skipped, but at least one real name must remain: "a,,b" asks for a and b, while
// an empty text or "," gives false. A row that names no obstacle is therefore never offered.
bool DailyChallengeLevelHelper::IsUserHasAllObstacles(std::string_view obstacles) {
  if (obstacles.empty()) return false;
  bool met_any = false;
  for (const std::string& piece : Split(obstacles, ',')) {
    const std::string_view name = Trim(piece);
    if (name.empty()) continue;
    if (!IsUserHasObstacle(name)) return false;
    met_any = true;
  }
  return met_any;
}

// Prefers the smallest level not used yet, and once all are used, the one whose last use is
// oldest. With 12, 18 and 25 available and a history of 12, 18 the choice is 25; with 12, 18, 25,
// 12 it is 18.
int DailyChallengeLevelHelper::GetNextLevelId(const std::vector<int>& has_used_levels) {
  const std::vector<cfg::Pack::DcObstacle> rows = GetObstacleConfigs();
  if (rows.empty()) {
    DebugUtility::Log(kTag, "表空 给个默认值 17");
    return DailyChallengeConst::FallbackLevel;
  }
  const std::set<int> used(has_used_levels.begin(), has_used_levels.end());
  std::vector<int> available;
  std::string missing_text = "user 用户没有障碍的关卡: ";
  std::string available_text = "user 用户有障碍的关卡: ";
  for (const cfg::Pack::DcObstacle& row : rows) {
    if (IsUserHasAllObstacles(row.Obstacle)) {
      available.push_back(row.Level);
      available_text += Format("{0},", row.Level);
    } else {
      missing_text += Format("{0},", row.Level);
    }
  }
  DebugUtility::Log(kTag, missing_text);
  DebugUtility::Log(kTag, available_text);
  if (available.empty()) {
    DebugUtility::Log(kTag, "用户一个障碍也没有，给个默认值 17");
    return DailyChallengeConst::FallbackLevel;
  }
  if (const int smallest = GetSmallestUnusedLevel(available, used); smallest != 0) {
    DebugUtility::Log(kTag, Format("Use Small {0}", smallest));
    return smallest;
  }
  return GetLeastRecentlyUsedLevel(available, has_used_levels);
}

int DailyChallengeLevelHelper::GetSmallestUnusedLevel(const std::vector<int>& available_levels,
                                                      const std::set<int>& has_used_level_set) {
  DebugUtility::Log(kTag, "优先找用户DC没有出现过的");
  int smallest = 0;
  for (const int level : available_levels) {
    if (has_used_level_set.contains(level)) {
      DebugUtility::Log(kTag, Format("用户Dc出现了的{0}，不要这一关", level));
      continue;
    }
    // 0 stands for nothing found, so a row with level 0 cannot be chosen here.
    if (level != 0 && (smallest == 0 || level < smallest)) smallest = level;
  }
  if (smallest != 0) DebugUtility::Log(kTag, Format("找到一个用户没有出现过的最小的：{0}", smallest));
  return smallest;
}

// A lower last position means a longer rest, and a level missing from the history has -1 and goes
// first. Equal positions are settled by the smaller level, so the table's row order does not
// decide.
int DailyChallengeLevelHelper::GetLeastRecentlyUsedLevel(const std::vector<int>& available_levels,
                                                         const std::vector<int>& has_used_levels) {
  DebugUtility::Log(kTag, "try Use long long ago");
  int best = 0;
  int best_position = 0;
  for (const int level : available_levels) {
    const int position = GetLastUsedIndex(has_used_levels, level);
    if (best == 0 || position < best_position || (position == best_position && level < best)) {
      best = level;
      best_position = position;
    }
  }
  DebugUtility::Log(kTag, Format("Use long long ago:{0}", best));
  if (best == 0) {
    DebugUtility::Log(kTag, ":寻找之前的关卡没找到 用17");
    return DailyChallengeConst::FallbackLevel;
  }
  return best;
}

// Searches from the end so that a repeated level is judged by its newest use: in 12, 18, 25, 12
// level 12 is at 3, not 0.
int DailyChallengeLevelHelper::GetLastUsedIndex(const std::vector<int>& has_used_levels, int level) {
  for (int i = static_cast<int>(has_used_levels.size()) - 1; i >= 0; --i)
    if (has_used_levels[i] == level) return i;
  return -1;
}

}  // namespace purlwick
