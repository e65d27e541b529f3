// The journey's saved records, its chest records and the settlement record of the level in play. The
// classic line is `JourneyData`, owned by JourneyDataManager; the themed seven-day cycles are
// `JourneyNewData`, owned by JourneyNewDataManager. Field names and their order are the saved form, spelling
// included.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "player/data_manager.h"
#include "player/reward_cache.h"

namespace purlwick {

struct JourneyConst {
  static constexpr char kLogTag[] = "Journey";
  static constexpr int kPaperItemId = 1402;

  // Classic level ids past the table loop over its rows from this id on; chests past the table loop from
  // this row on.
  static constexpr int kClassicLevelLoopStartId = 51;
  // The last classic level there is. The levels loop, but a star and a count are kept for each level up to
  // the frontier, so a save's frontier is read as at most this, and a win here plays it again.
  static constexpr int kLastClassicLevelId = 100'000;
  static constexpr int kClassicRewardLoopStartIndex = 5;
  // Older saves kept pending papers as 60 and up, which name no row.
  static constexpr int kLegacyPaperSentinel = 60;

  static constexpr int64_t kDaySeconds = 86400;
  static constexpr int kCycleDays = 7;
  static constexpr int64_t kCycleSeconds = kCycleDays * kDaySeconds;

  static constexpr int kThemeWanju = 1;
  static constexpr int kThemeDesert = 2;
  static constexpr int kThemeGarden = 3;
  static constexpr int kThemeBeach = 4;
  static constexpr int kThemeCount = 4;

  // Constants-table keys, with the values used when they have no row.
  static constexpr char kUnlockLevelKey[] = "journey_level";
  static constexpr int kDefaultUnlockLevel = 28;
  static constexpr char kLevelCountLessKey[] = "journey_level_less";
  static constexpr int kDefaultLevelCountLess = 20;
  static constexpr char kLevelCountMoreKey[] = "journey_level_more";
  static constexpr int kDefaultLevelCountMore = 30;

  // The encouragement line of the win panel.
  static constexpr char kEncourageFirstThreeStars[] = "journey_encourage_1";
  static constexpr char kEncourageFirst[] = "journey_encourage_2";
  static constexpr char kEncourageReplayOneStar[] = "journey_encourage_3";
  static constexpr char kEncourageReplayTwoStars[] = "journey_encourage_4";
  static constexpr char kEncourageReplayThreeStars[] = "journey_encourage_5";
  static constexpr char kEncourageReplayNoStar[] = "journey_encourage_6";
};

// Spelt so in saves.
enum class JourneySate { Lock = 0, Unlock = 1, WaitClose = 2 };

enum class JourneyRewardType { Prop = 0, Paper = 1 };

struct JourneyRewardItem {
  JourneyRewardType Type = JourneyRewardType::Prop;
  int PropId = 0;
  int Count = 0;
  int PaperIndex = -1;

  bool IsValid() const { return Count >= 1 && (Type == JourneyRewardType::Paper || PropId > 0); }
  JourneyRewardItem Clone() const { return *this; }
  bool operator==(const JourneyRewardItem&) const = default;
  PURLWICK_FIELDS(JourneyRewardItem, Type, PropId, Count, PaperIndex)
};

// The chest being filled: a copy of one reward row, taken when it became current.
struct JourneyRewardSnapshot {
  int ConfigId = 0;
  int Star = 0;
  std::vector<JourneyRewardItem> Items;

  bool IsValid() const { return ConfigId > 0 && Star > 0 && !Items.empty(); }
  // At most three, in row order.
  std::vector<JourneyRewardItem> UsableItems() const;
  PURLWICK_FIELDS(JourneyRewardSnapshot, ConfigId, Star, Items)
};

// One opened chest, for the win panel and the chest popup.
struct JourneyRewardBatch {
  static constexpr int kMaxItems = 3;
  int BatchId = 0;
  std::vector<JourneyRewardItem> Items;
};

// What is left of a cycle whose time ran out, until the ended panel has shown it.
struct JourneyNewPeriodResult {
  int PeriodId = 0;
  int ThemeId = 0;
  int MaxLevel = 0;
  int CompletedLevelCount = 0;
  int ReachedLevelId = 0;
  int TotalStars = 0;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  int CompleteDays = 0;
  bool ContinueToNextPeriod = false;
  int LevelTableStartOffset = 0;
  int ConsumedLevelCount = 0;
  PURLWICK_FIELDS(JourneyNewPeriodResult, PeriodId, ThemeId, MaxLevel, CompletedLevelCount, ReachedLevelId,
                  TotalStars, StartTime, EndTime, CompleteDays, ContinueToNextPeriod, LevelTableStartOffset,
                  ConsumedLevelCount)
};

// The classic journey: one endless line of levels.
struct JourneyData : BaseData {
  int LevelId = 1;
  // Index = level id - 1.
  std::vector<uint8_t> LevelStars;
  std::vector<uint8_t> LevelEnterCounts;
  // Themed levels are kept here too, by their number within the cycle.
  std::vector<int> HalfwayPromptShownLevelIds;
  bool HasShowWelcome = false;
  bool HasGuideHomeEntrance = false;
  bool HasGuideMainGoButton = false;
  bool HasShowGuideTip = false;
  int ReduceStarNum = 0;
  int RewardTimes = 0;
  int PaperIndex = 0;
  bool HasResolvedPendingPaperIndices = false;
  std::vector<int> PendingPapers;
  std::optional<JourneyRewardSnapshot> CurrentRewardSnapshot;
  int UnlockLevel = 0;
  JourneySate State = JourneySate::Lock;

  static JourneyData GetDefaultValue() { return {}; }
  PURLWICK_FIELDS(JourneyData, LevelId, LevelStars, LevelEnterCounts, HalfwayPromptShownLevelIds,
                  HasShowWelcome, HasGuideHomeEntrance, HasGuideMainGoButton, HasShowGuideTip, ReduceStarNum,
                  RewardTimes, PaperIndex, HasResolvedPendingPaperIndices, PendingPapers,
                  CurrentRewardSnapshot, UnlockLevel, State)
};

// The themed seven-day cycles.
struct JourneyNewData : BaseData {
  int PeriodId = 0;
  int ThemeId = 0;
  int MaxLevel = 20;
  bool IsPeriodCompleted = false;
  bool IsHighActivityUser = false;
  bool IsCycleActive = false;
  bool IsCyclePendingStart = false;
  bool HasMigratedDeferredCycleStart = false;
  bool ExitAfterCurrentCycle = false;
  int64_t CycleStartTime = 0;
  int64_t CycleEndTime = 0;
  int CompleteDays = 0;
  // Index = theme id - 1: rows of that theme's level table that earlier cycles used.
  std::vector<int> ThemeLevelConsumedCounts;
  int LevelTableStartOffset = 0;
  int LevelId = 1;
  std::vector<uint8_t> LevelStars;
  std::vector<uint8_t> LevelEnterCounts;
  bool HasShowWelcome = false;
  bool HasGuideHomeEntrance = false;
  bool HasGuideMainGoButton = false;
  int ReduceStarNum = 0;
  int RewardTimes = 0;
  bool HasInitializedPaperProgress = false;
  int PaperIndex = 0;
  bool HasResolvedPendingPaperIndices = false;
  std::vector<int> PendingPapers;
  std::optional<JourneyRewardSnapshot> CurrentRewardSnapshot;
  std::optional<JourneyNewPeriodResult> PendingPeriodResult;

  static JourneyNewData GetDefaultValue() { return {}; }
  PURLWICK_FIELDS(JourneyNewData, PeriodId, ThemeId, MaxLevel, IsPeriodCompleted, IsHighActivityUser,
                  IsCycleActive, IsCyclePendingStart, HasMigratedDeferredCycleStart, ExitAfterCurrentCycle,
                  CycleStartTime, CycleEndTime, CompleteDays, ThemeLevelConsumedCounts, LevelTableStartOffset,
                  LevelId, LevelStars, LevelEnterCounts, HasShowWelcome, HasGuideHomeEntrance,
                  HasGuideMainGoButton, ReduceStarNum, RewardTimes, HasInitializedPaperProgress, PaperIndex,
                  HasResolvedPendingPaperIndices, PendingPapers, CurrentRewardSnapshot, PendingPeriodResult)
};

// The outcome of the journey level in play, for the win panel. Never saved; the managers replace it at
// each level start and when the win panel closes, so whoever holds one keeps what it showed.
struct JourneyTempData {
  int LevelId = 0;
  int LevelJsonId = 0;
  bool IsFirstEnter = false;
  int StarNum = 0;
  int AddedStarNum = 0;
  std::string EncourageKey;
  std::string EncouragePercent;
  int BoxProgressBefore = 0;
  int BoxTargetBefore = 0;
  int BoxProgressAfter = 0;
  int BoxTargetAfter = 0;
  // Paper rows awarded by this win's chests.
  std::vector<int> Papers;
  std::vector<RewardCacheItem> Rewards;
  std::vector<JourneyRewardBatch> RewardBatches;
};

// Pure star arithmetic that both managers share.
struct JourneyRewardProgress {
  static int GetAddedStars(int previousStars, int newStars);
  static int GetBestStars(int previousStars, int newStars);
};

}  // namespace purlwick
