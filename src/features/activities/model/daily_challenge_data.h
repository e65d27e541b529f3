// The daily challenge's saved data: a calendar of the days played and finished, the level of the day and
// the levels used before, the unlock levels once reached, and the time of a running challenge. The
// feature around it is switched off; the game only binds the file and counts the finished days.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/record.h"
#include "config/pack.h"
#include "framework/core/logic_manager.h"
#include "player/data_manager.h"

namespace purlwick {

enum class RecordState : int8_t { Lock = 0, UnLock = 1, One = 2, Two = 3, Three = 4 };
enum class DcActState { Lock = 0, Unlock = 1, Challenge = 2 };
enum class DcIconState { Hide = 0, UnLock = 1, Challenge = 2, Finish = 3 };

struct DailyChallengeData : BaseData {
  // Year, month and day of the local calendar.
  OrderedMap<int, OrderedMap<int, OrderedMap<int, RecordState>>> Calendar;
  bool HasGuideGame = false;
  bool HasGuideIcon = false;
  bool HasGuideWelcome = false;
  // Frozen when first reached; 0 until then.
  int UnlockLevel = 0;
  int ChallengeLevel = 0;
  int DcLevelId = 0;
  // Unix seconds at which the current day was started.
  int64_t Today = 0;
  int TodayPlayCount = 0;
  // In order of choice, repeats kept.
  std::vector<int> HasUsedLevels;
  PURLWICK_FIELDS(DailyChallengeData, Calendar, HasGuideGame, HasGuideIcon, HasGuideWelcome, UnlockLevel,
                  ChallengeLevel, DcLevelId, Today, TodayPlayCount, HasUsedLevels)
};

// The running challenge; memory only.
struct DailyChallengeTempData {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int TodayChallengeCount = 0;
  int AddTimeCount = 0;
  int RemainingSeconds = 0;
  int LimitSeconds = 0;
};

struct DailyChallengeConst {
  static constexpr float FastClearPercentMin = 96;
  static constexpr float FastClearPercentMax = 99;
  // The level when no other can be chosen.
  static constexpr int FallbackLevel = 17;
};

class DailyChallengeDataManager : public DataManagerSingleton<DailyChallengeDataManager, DailyChallengeData> {
 public:
  void Init(const std::string& file_name) override;
  void Save(bool is_now = true) { SaveData(is_now); }
  DailyChallengeData& Data() { return *m_Data; }
  DailyChallengeTempData* TempData() { return t_data_.get(); }

  // The days in state One.
  int GetFinishedLevels() const;
  bool HaveFinishDay() const;
  RecordState GetRecordState(int year, int month, int day) const;
  RecordState GetTodayRecordState() const;
  bool IsTodayFinished() const { return GetTodayRecordState() == RecordState::One; }
  void SetRecordState(int year, int month, int day, RecordState state);
  void OnFinishDay(int year, int month, int day) { SetRecordState(year, month, day, RecordState::One); }
  void OnFinishDay();

  static bool IsAbUnlock();
  void SetAbConfigLevel();
  int GetAbUnlockLevel() const { return ab_unlock_level_; }
  int GetAbChallengeLevel() const { return ab_challenge_level_; }
  int GetUnlockLevel() const;
  int GetChallengeLevel() const;
  void CheckActive();
  DcActState GetDcActState();
  DcIconState GetDcIconState();
  bool CanChallengeAct() { return GetDcActState() == DcActState::Challenge; }

  void CheckNewDay();
  int GetNewDcLevelId();
  std::vector<int> GetHasUsedLevels() const;
  static bool IsSameDay(int64_t day1, int64_t day2);

  void InitChallengeTempData(int need_time);
  void AddGameTimes(int add_time);
  void SetGameTimes(int remaining_seconds);
  int GetGameTimes();
  static int GetNeedAddTime();
  std::string GetCompleteText() const;

  int GetCountdownUntilNextDailyReset() const;
  std::string GetHomeEntryTimeText() const;
  static std::string FormatTime(int seconds);

  bool HasGuideGame() const { return m_Data->HasGuideGame; }
  void SetGuideGame(bool on);
  bool HasGuideIcon() const { return m_Data->HasGuideIcon; }
  void SetGuideIcon(bool on);
  bool HasGuideWelcome() const { return m_Data->HasGuideWelcome; }
  void SetGuideWelcome(bool on);

 private:
  DailyChallengeTempData& EnsureTempData();

  int ab_unlock_level_ = 0;
  int ab_challenge_level_ = 0;
  std::unique_ptr<DailyChallengeTempData> t_data_;
};

// Picks the level of the day among the table's levels whose obstacles the player has met.
struct DailyChallengeLevelHelper {
  // Empty without tables.
  static std::vector<cfg::Pack::DcObstacle> GetObstacleConfigs();
  static bool IsUserHasObstacle(std::string_view obstacle);
  static bool IsUserHasAllObstacles(std::string_view obstacles);
  static int GetNextLevelId(const std::vector<int>& has_used_levels);
  static int GetSmallestUnusedLevel(const std::vector<int>& available_levels,
                                    const std::set<int>& has_used_level_set);
  static int GetLeastRecentlyUsedLevel(const std::vector<int>& available_levels,
                                       const std::vector<int>& has_used_levels);
  static int GetLastUsedIndex(const std::vector<int>& has_used_levels, int level);
};

// Registered like every feature; it has nothing to do while the feature is off.
class DailyChallengeUILogic : public BaseLogic {};

}  // namespace purlwick
