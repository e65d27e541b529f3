// The achievements' saved record: six long-running counters with the level each has reached, and the queue of
// level-ups waiting to be shown. AchievementDataManager owns it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/data_manager.h"

namespace purlwick {

enum class AchievementType : int {
  MainLineMilestone = 0,  // The highest main-line level cleared.
  DailyMilestone = 1,     // Main-line levels first cleared today.
  FennowRescue = 2,       // Cats eaten in won levels.
  SpeedMaster = 3,        // 1 once a level has been won fast enough.
  ActiveDays = 4,         // Local dates on which the player came by.
  HardLevelClear = 5,     // Hard and super hard main-line levels first cleared.
};
inline constexpr AchievementType kAchievementTypes[] = {
    AchievementType::MainLineMilestone, AchievementType::DailyMilestone, AchievementType::FennowRescue,
    AchievementType::SpeedMaster,       AchievementType::ActiveDays,     AchievementType::HardLevelClear};

enum class AchievementRuntimeState : int { Closed = 0, Running = 1 };

struct AchievementProgressData {
  AchievementType Type = AchievementType::MainLineMilestone;
  int Level = 0;  // Never decreases.
  int64_t Progress = 0;
  // The counter's starting point is settled: its estimate applied or waived.
  bool IsBaseInitialized = false;
  // The first increment must first raise it to its estimate.
  bool NeedsHistoricalBase = false;

  PURLWICK_FIELDS(AchievementProgressData, Type, Level, Progress, IsBaseInitialized, NeedsHistoricalBase)
};

struct AchievementLevelUpData {
  AchievementType Type = AchievementType::MainLineMilestone;
  int Level = 0;
  std::string AchievementId;
  int64_t Progress = 0;
  int64_t Target = 0;

  AchievementLevelUpData Clone() const { return *this; }

  PURLWICK_FIELDS(AchievementLevelUpData, Type, Level, AchievementId, Progress, Target)
};

struct AchievementData : BaseData {
  std::vector<AchievementProgressData> ProgressList;
  // At most one a type, in the order each type first levelled up since it was last shown.
  std::vector<AchievementLevelUpData> PendingLevelUps;
  std::string DailyProgressDate;  // "yyyyMMdd" of the last daily reset.
  std::string LastActiveDate;     // "yyyyMMdd" last counted as an active day.
  bool HasCapturedActivationBaseline = false;

  static AchievementData GetDefaultValue() { return {}; }

  PURLWICK_FIELDS(AchievementData, ProgressList, PendingLevelUps, DailyProgressDate, LastActiveDate,
                  HasCapturedActivationBaseline)
};

struct AchievementDisplayKeys {
  std::string TitleKey;
  std::string MessageKey;
  bool operator==(const AchievementDisplayKeys&) const = default;
};

// The pending queue as the presentation knows it: the record's own list, not a copy.
class AchievementTempData {
 public:
  explicit AchievementTempData(std::vector<AchievementLevelUpData>& level_ups) : LevelUps(level_ups) {}
  void ClearLevelUps() { LevelUps.clear(); }
  std::vector<AchievementLevelUpData>& LevelUps;
};

}  // namespace purlwick
