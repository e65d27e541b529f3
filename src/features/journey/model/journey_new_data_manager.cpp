/*
 * Runs the timed themed cycles: one is prepared, its clock starts when the player enters, and at
 * its end a result waits to be shown before the next cycle or the classic line follows.
 * PrepareCycle makes it pending, StartPendingCycleIfNeeded active, RefreshLifecycle closes it once
 * its time is up, and CompletePendingPeriodEndOnShown moves on. A saved cursor per theme lets a
 * later cycle go on in the theme's level table where the last one stopped. The paper position
 * comes from the classic journey and is merged back on leaving.
 */
#include "features/journey/model/journey_new_data_manager.h"

#include <numeric>

#include "base/debug_utility.h"
#include "base/format.h"
#include "features/journey/model/journey_config_policy.h"
#include "features/journey/model/journey_data_manager.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/config_helper.h"

namespace purlwick {
namespace {

constexpr const char* kTag = JourneyConst::kLogTag;

int64_t Now() { return TimeUtility::LocalTimeStamp(); }

JourneyDataManager* Classic() { return JourneyDataManager::BoundOrNull(); }

analyze::JourneyStart::ThemeEnum ThemeValue(int themeId) {
  return analyze::JourneyStart::ThemeEnum(std::string(JourneyNewDataManager::AnalyticsTheme(themeId)));
}

}  // namespace

// Themes rotate with the period: with four themes, periods 1, 5 and 9 share the first entry of the
// order. Periods below 1 count as 1.
int JourneyNewDataManager::ThemeOfPeriod(int periodId) {
  return DefaultThemeOrder[(std::max(1, periodId) - 1) % JourneyConst::kThemeCount];
}

// The reported names are not the constants' names: Wanju is sent as toy and Garden as grass. An
// unknown id logs an error and gives an empty name.
std::string_view JourneyNewDataManager::AnalyticsTheme(int themeId) {
  switch (themeId) {
    case JourneyConst::kThemeWanju: return "toy";
    case JourneyConst::kThemeDesert: return "dessert";
    case JourneyConst::kThemeGarden: return "grass";
    case JourneyConst::kThemeBeach: return "sea";
    default: DebugUtility::LogError(kTag, Format("Unknown Journey analytics theme: {0}", themeId)); return "";
  }
}

// --- Start-up

void JourneyNewDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  temp_data_ = std::make_shared<JourneyTempData>();
  welcome_countdown_preview_ = false;
  // Taken before the repairs, so that a record they leave unchanged is not saved again.
  const std::string before = ToJson(*m_Data).Dump();
  Normalise();
  if (ToJson(*m_Data).Dump() != before) SaveData(true);
}

void JourneyNewDataManager::Normalise() {
  JourneyNewData& data = *m_Data;
  // Cycles used to start when they were prepared; they now wait for the player's first entry. A cycle that
  // ran unseen is turned back once, so its seven days begin when the player comes.
  if (!data.HasMigratedDeferredCycleStart) {
    data.HasMigratedDeferredCycleStart = true;
    if (data.IsCycleActive) {
      // A welcome already shown or a waiting result means that the player has met this cycle, so
      // it keeps its times.
      if (!data.HasShowWelcome && !data.PendingPeriodResult) {
        data.CycleStartTime = data.CycleEndTime = 0;
        data.IsCycleActive = false;
        data.IsCyclePendingStart = true;
      } else {
        data.IsCyclePendingStart = false;
      }
    }
  } else if (data.IsCycleActive && data.IsCyclePendingStart) {
    data.IsCyclePendingStart = false;
  }

  // Has to run before PadLists: zeros removed after the padding could leave the lists shorter than
  // LevelId again.
  JourneyConfigPolicy::RepairJourneyNewPrependedDefaults(
      data.ThemeLevelConsumedCounts, JourneyConst::kThemeCount, data.LevelStars, data.LevelEnterCounts);
  data.PeriodId = std::max(1, data.PeriodId);
  // The saved theme is overwritten, since the period alone decides it. The reward row count below
  // depends on this value.
  data.ThemeId = ThemeOfPeriod(data.PeriodId);
  // Has to be settled first, as it is the upper bound for LevelId.
  if (data.MaxLevel < 1) data.MaxLevel = GetConfiguredMaxLevel();
  data.CompleteDays = std::clamp(data.CompleteDays, 0, JourneyConst::kCycleDays);
  data.LevelId = std::clamp(data.LevelId, 1, data.MaxLevel);

  if (!data.HasResolvedPendingPaperIndices &&
      JourneyDataManager::TryMigrateLegacyPendingPaperIndices(data.PendingPapers)) {
    data.HasResolvedPendingPaperIndices = true;
  }
  if (data.HasInitializedPaperProgress) {
    data.PaperIndex = std::clamp(data.PaperIndex, 0, GetPaperConfigCount());
  } else if (data.IsCycleActive) {
    // An active cycle without a paper position takes over the classic one now; otherwise the next
    // PrepareCycle does it.
    EnsurePaperProgressInitializedFromLegacy();
  }

  EnsureThemeLevelCursors();
  data.LevelTableStartOffset = std::max(0, data.LevelTableStartOffset);

  const int rows = GetRewardConfigCount();
  // Without rows only the lower bound applies, so an unavailable table does not reset the count of
  // granted chests.
  data.RewardTimes = rows > 0 ? std::clamp(data.RewardTimes, 0, rows) : std::max(0, data.RewardTimes);
  // A count equal to the number of rows means that the last chest has been granted, so a leftover
  // snapshot no longer stands for one.
  if (rows > 0 && data.RewardTimes >= rows) data.CurrentRewardSnapshot.reset();

  PadLists(data.LevelId);
  // An end time of 0 would make RefreshLifecycle close the cycle at once, so it gets a full
  // duration from now.
  if (data.IsCycleActive && data.CycleEndTime <= 0) {
    data.CycleStartTime = Now();
    data.CycleEndTime = data.CycleStartTime + JourneyConst::kCycleSeconds;
  }
  EnsureCurrentRewardSnapshot();
}

// --- Switch and values

bool JourneyNewDataManager::IsExperimentSwitchEnabled() {
  return AbTestManager::HasInstance() && AbTestManager::Data()->IsJourneyNewExperiment();
}

// Follows the cycle, not the switch: turning the switch off does not end a cycle that is running
// or waiting.
bool JourneyNewDataManager::IsExperimentEnabled() const { return IsCycleActive() || IsCyclePendingStart(); }

// Points into the saved record, so it must not be kept across CompletePendingPeriodEndOnShown,
// which clears the result.
const JourneyNewPeriodResult* JourneyNewDataManager::PendingPeriodResult() const {
  return HasPendingPeriodResult() ? &*m_Data->PendingPeriodResult : nullptr;
}

bool JourneyNewDataManager::ShouldReturnHomeAfterSettlement() const {
  return HasPendingPeriodResult() || (IsCycleActive() && IsPeriodCompleted());
}

int JourneyNewDataManager::PeriodId() const { return m_Data ? std::max(1, m_Data->PeriodId) : 1; }

int JourneyNewDataManager::ThemeId() const {
  return m_Data ? std::clamp(m_Data->ThemeId, 1, JourneyConst::kThemeCount) : ThemeOfPeriod(PeriodId());
}

int JourneyNewDataManager::MaxLevel() const {
  if (!m_Data) return GetConfiguredMaxLevel();
  // The length stored at preparation applies, so a changed constant affects the next cycle and not
  // the current one.
  return m_Data->MaxLevel < 1 ? JourneyConst::kDefaultLevelCountLess : m_Data->MaxLevel;
}

int JourneyNewDataManager::LevelTableStartOffset() const {
  return m_Data ? std::max(0, m_Data->LevelTableStartOffset) : 0;
}

// Also 0 while no cycle is active, so 0 alone does not say that a cycle has just run out.
int64_t JourneyNewDataManager::RemainingSeconds() const {
  return IsCycleActive() ? std::max<int64_t>(0, m_Data->CycleEndTime - Now()) : 0;
}

int64_t JourneyNewDataManager::CycleDurationSeconds() const {
  // A waiting cycle has both times at 0 and falls through to the standard duration.
  if (m_Data && m_Data->CycleStartTime < m_Data->CycleEndTime)
    return m_Data->CycleEndTime - m_Data->CycleStartTime;
  return JourneyConst::kCycleSeconds;
}

int JourneyNewDataManager::GetConfiguredMaxLevel() const {
  const bool more = m_Data && m_Data->IsHighActivityUser;
  const int fallback = more ? JourneyConst::kDefaultLevelCountMore : JourneyConst::kDefaultLevelCountLess;
  const int configured = ConfigHelper::GetConstTabValueByKey(
      more ? JourneyConst::kLevelCountMoreKey : JourneyConst::kLevelCountLessKey, fallback);
  // A configured count below 1 is replaced by the same fallback that the lookup gets.
  return configured < 1 ? fallback : configured;
}

// --- Lifecycle

void JourneyNewDataManager::RefreshLifecycle() {
  if (!m_Data) return;
  JourneyNewData& data = *m_Data;
  const bool on = IsExperimentSwitchEnabled();

  if (data.IsCycleActive) {
    // The cycle stays active while its result waits. Returning here means the cursor is advanced
    // and the end reported once per cycle; only the decision about what follows still tracks the
    // switch.
    if (data.PendingPeriodResult) {
      data.PendingPeriodResult->ContinueToNextPeriod = on;
      data.ExitAfterCurrentCycle = !on;
      SaveData(true);
      return;
    }
    if (std::exchange(data.ExitAfterCurrentCycle, !on) != !on) SaveData(true);
    if (Now() < data.CycleEndTime) return;

    // Counts the level reached, won or not. With 17 of 30 levels won the player is on 18, so 18
    // rows are consumed and the theme's next cycle starts at the row after them.
    const int consumed = std::clamp(data.LevelId, 1, MaxLevel());
    AdvanceThemeLevelCursor(ThemeId(), consumed);
    // Level 18 reached means 17 completed. Once the whole period is won that subtraction would be
    // one short, so MaxLevel is used instead.
    data.PendingPeriodResult = JourneyNewPeriodResult{
        .PeriodId = PeriodId(),
        .ThemeId = ThemeId(),
        .MaxLevel = MaxLevel(),
        .CompletedLevelCount = data.IsPeriodCompleted ? MaxLevel() : std::max(0, data.LevelId - 1),
        .ReachedLevelId = data.LevelId,
        .TotalStars = GetTotalStarNum(),
        .StartTime = data.CycleStartTime,
        .EndTime = data.CycleEndTime,
        .CompleteDays = data.CompleteDays,
        .ContinueToNextPeriod = on,
        .LevelTableStartOffset = LevelTableStartOffset(),
        .ConsumedLevelCount = consumed,
    };
    // Saves the advanced cursor and the result together, before the event is sent, so that a
    // reload finds the cycle already closed.
    SaveData(true);
    const JourneyNewPeriodResult& result = *data.PendingPeriodResult;
    AnalyticsManager::Track512Commit(analyze::JourneyEnd{.Theme = ThemeValue(result.ThemeId),
                                                         .CompleteDays = result.CompleteDays,
                                                         .LevelComplete = result.CompletedLevelCount,
                                                         .LevelNum = result.MaxLevel,
                                                         .Season = result.PeriodId,
                                                         .StarGet = result.TotalStars});
    return;
  }
  // A prepared cycle waits for the player however long it takes; neither the clock nor the switch
  // changes it here.
  if (data.IsCyclePendingStart) return;

  JourneyDataManager* classic = Classic();
  if (on && classic && classic->IsLevelUnlock()) {
    // A start time of 0 without a waiting cycle means that none has run yet, so the count begins
    // at 1. LeaveThemedMode keeps the times and the period, so a player who left after period 3
    // comes back to period 4.
    PrepareCycle(data.CycleStartTime < 1 ? 1 : PeriodId() + 1, GetConfiguredMaxLevel(), true);
  }
}

bool JourneyNewDataManager::StartPendingCycleIfNeeded() {
  // Answers whether a cycle is active after the call. One that already runs is left alone, so
  // repeated entries do not restart its clock.
  if (!m_Data || !m_Data->IsCyclePendingStart) return IsCycleActive();
  JourneyNewData& data = *m_Data;
  data.IsCycleActive = true;
  data.IsCyclePendingStart = false;
  data.CycleStartTime = Now();
  data.CycleEndTime = data.CycleStartTime + JourneyConst::kCycleSeconds;
  SaveData(true);
  AnalyticsManager::Track512Commit(
      analyze::JourneyStart{.Theme = ThemeValue(ThemeId()), .LevelNum = MaxLevel(), .Season = PeriodId()});
  return true;
}

void JourneyNewDataManager::CompletePendingPeriodEndOnShown() {
  if (!HasPendingPeriodResult()) return;
  // A copy, because the reset below destroys the saved result while its period is still needed.
  const JourneyNewPeriodResult result = *m_Data->PendingPeriodResult;
  m_Data->PendingPeriodResult.reset();
  // The switch is asked again, since it may have gone off after the result was last refreshed.
  // Both ways out save the cleared result.
  if (result.ContinueToNextPeriod && IsExperimentSwitchEnabled()) {
    // With false the round record in temp_data_ survives the change of period.
    PrepareCycle(std::max(1, result.PeriodId + 1), GetConfiguredMaxLevel(), false);
    return;
  }
  LeaveThemedMode();
}

void JourneyNewDataManager::LeaveThemedMode() {
  JourneyDataManager* classic = Classic();
  // The classic line takes over the further paper position before the themed mode ends.
  if (classic) classic->MergePaperProgressFromNewJourney(m_Data->PaperIndex);
  // Cleared before the callback, so a listener that reads through JourneyDataManager already gets
  // classic progress.
  m_Data->IsCycleActive = m_Data->IsCyclePendingStart = m_Data->ExitAfterCurrentCycle = false;
  SaveData(true);
  if (classic) classic->CheckActive();
  if (RoadChanged()) RoadChanged()();
}

// Resets what belongs to one cycle: levels, stars, chests, welcome and times. Theme cursors, paper
// position and pending papers carry over. The cycle is left waiting, with no clock running.
void JourneyNewDataManager::PrepareCycle(int periodId, int maxLevel, bool resetTempData) {
  JourneyNewData& data = *m_Data;
  EnsurePaperProgressInitializedFromLegacy();
  data.PeriodId = std::max(1, periodId);
  data.ThemeId = ThemeOfPeriod(data.PeriodId);
  data.MaxLevel = maxLevel < 1 ? JourneyConst::kDefaultLevelCountLess : maxLevel;

  data.IsPeriodCompleted = data.ExitAfterCurrentCycle = false;
  data.PendingPeriodResult.reset();
  data.IsCycleActive = false;
  data.IsCyclePendingStart = true;
  data.CycleStartTime = data.CycleEndTime = 0;

  EnsureThemeLevelCursors();
  // A copy of the cursor, so the mapping from levels to rows stays fixed for the cycle while the
  // cursor itself moves at its end.
  data.LevelTableStartOffset = GetThemeLevelConsumedCount(data.ThemeId);

  if (resetTempData) temp_data_ = std::make_shared<JourneyTempData>();
  data.LevelId = 1;
  data.LevelStars.clear();
  data.LevelEnterCounts.clear();
  data.HasShowWelcome = false;
  data.CompleteDays = data.ReduceStarNum = data.RewardTimes = 0;
  data.CurrentRewardSnapshot.reset();
  // Needs the new theme and RewardTimes at 0, so that the first chest comes from the right table.
  EnsureCurrentRewardSnapshot();
  SaveData(true);
  if (RoadChanged()) RoadChanged()();
}

// Holds one callback for the whole program: assigning through the reference replaces the previous
// one, and an empty one is skipped by the callers.
std::function<void()>& JourneyNewDataManager::RoadChanged() {
  static std::function<void()> changed;
  return changed;
}

// --- Theme cursors and papers

void JourneyNewDataManager::EnsureThemeLevelCursors() {
  std::vector<int>& cursors = m_Data->ThemeLevelConsumedCounts;
  if (cursors.size() < JourneyConst::kThemeCount) cursors.resize(JourneyConst::kThemeCount, 0);
  for (int i = 0; i < JourneyConst::kThemeCount; ++i) cursors[i] = std::max(0, cursors[i]);
}

int JourneyNewDataManager::GetThemeLevelConsumedCount(int themeId) const {
  const std::vector<int>& cursors = m_Data->ThemeLevelConsumedCounts;
  const size_t index = std::clamp(themeId, 1, JourneyConst::kThemeCount) - 1;
  return index < cursors.size() ? std::max(0, cursors[index]) : 0;
}

void JourneyNewDataManager::AdvanceThemeLevelCursor(int themeId, int consumedLevelCount) {
  EnsureThemeLevelCursors();
  // Set from the cycle's start offset, not added to the old cursor, so a repeated call gives the
  // same value: offset 30 and 18 consumed levels make 48.
  m_Data->ThemeLevelConsumedCounts[std::clamp(themeId, 1, JourneyConst::kThemeCount) - 1] =
      LevelTableStartOffset() + std::max(0, consumedLevelCount);
}

void JourneyNewDataManager::EnsurePaperProgressInitializedFromLegacy() {
  JourneyNewData& data = *m_Data;
  // Done once per save; after that the themed position goes its own way until LeaveThemedMode
  // merges it back.
  if (data.HasInitializedPaperProgress) return;
  const JourneyDataManager* classic = Classic();
  const int legacy = classic ? classic->PaperIndex() : 0;
  data.PaperIndex = std::min(std::max({0, data.PaperIndex, legacy}), GetPaperConfigCount());
  data.HasInitializedPaperProgress = true;
}

// --- Tables

namespace {

const cfg::Activity::TbJourneyLevel* LevelTable(int themeId) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return nullptr;
  switch (themeId) {
    case JourneyConst::kThemeWanju: return &tables->TbjourneySeasonLevelWanju;
    case JourneyConst::kThemeDesert: return &tables->TbjourneySeasonLevelDesert;
    case JourneyConst::kThemeGarden: return &tables->TbjourneySeasonLevelGarden;
    case JourneyConst::kThemeBeach: return &tables->TbjourneySeasonLevelBeach;
    default: return nullptr;
  }
}

const cfg::Activity::TbJourneyReward* RewardTable(int themeId) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return nullptr;
  switch (themeId) {
    case JourneyConst::kThemeWanju: return &tables->TbjourneySeasonRewardWanju;
    case JourneyConst::kThemeDesert: return &tables->TbjourneySeasonRewardDesert;
    case JourneyConst::kThemeGarden: return &tables->TbjourneySeasonRewardGarden;
    case JourneyConst::kThemeBeach: return &tables->TbjourneySeasonRewardBeach;
    default: return nullptr;
  }
}

}  // namespace

int JourneyNewDataManager::GetLevelConfigCount(int themeId) {
  const auto* table = LevelTable(themeId);
  return table ? static_cast<int>(table->DataList().size()) : 0;
}

// Takes a row position, not a level id, and leaves the outputs alone when it fails.
bool JourneyNewDataManager::TryGetLevelConfig(int themeId, int index, int& levelId, int& jsonId, int& time) {
  const auto* table = LevelTable(themeId);
  if (!table || index < 0 || index >= static_cast<int>(table->DataList().size())) return false;
  const cfg::Activity::JourneyLevel& row = table->DataList()[index];
  levelId = row.LevelId;
  jsonId = row.JsonId;
  time = row.Time;
  return true;
}

bool JourneyNewDataManager::TryGetRewardConfig(int themeId, int index,
                                               const cfg::Activity::JourneyReward*& row) {
  row = nullptr;
  const auto* table = RewardTable(themeId);
  if (!table || index < 0 || index >= static_cast<int>(table->DataList().size())) return false;
  row = &table->DataList()[index];
  return true;
}

int JourneyNewDataManager::GetRewardConfigCount() const {
  const auto* table = RewardTable(ThemeId());
  return table ? static_cast<int>(table->DataList().size()) : 0;
}

int JourneyNewDataManager::GetPaperConfigCount() { return JourneyDataManager::GetPaperConfigCount(); }

bool JourneyNewDataManager::TryGetLevelRuntimeConfig(int journeyLevelId, int& jsonId, int& time) const {
  jsonId = time = 0;
  if (journeyLevelId < 1) return false;
  const int theme = ThemeId();
  const int rows = GetLevelConfigCount(theme);
  if (rows < 1) {
    DebugUtility::LogError(kTag, Format("JourneyNew season level config is empty. themeId={0}", theme));
    return false;
  }
  // The level's number within the cycle picks the row and wraps at the table's end: with 50 rows
  // and offset 48, levels 1, 2 and 3 use rows 48, 49 and 0. The 64-bit sum cannot overflow for
  // large level numbers.
  const int index =
      static_cast<int>((static_cast<int64_t>(journeyLevelId) - 1 + LevelTableStartOffset() % rows) % rows);
  // Read into locals first, so a broken row leaves the caller's outputs at 0.
  int levelId = 0, file = 0, limit = 0;
  if (!TryGetLevelConfig(theme, index, levelId, file, limit)) {
    DebugUtility::LogError(
        kTag,
        Format("JourneyNew season level config is missing. themeId={0}, configIndex={1}", theme, index));
    return false;
  }
  if (levelId <= 0 || file <= 0 || limit <= 0) {
    DebugUtility::LogError(kTag,
                           Format("Invalid JourneyNew season level config. themeId={0}, ", theme) +
                               Format("journeyLevelId={0}, configIndex={1}, ", journeyLevelId, index) +
                               Format("configuredLevelId={0}, jsonId={1}, time={2}", levelId, file, limit));
    return false;
  }
  jsonId = file;
  time = limit;
  return true;
}

}  // namespace purlwick
