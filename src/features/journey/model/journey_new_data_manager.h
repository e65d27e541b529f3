// The themed seven-day cycles of the journey, while the A/B value "journey_switch_1" is 1: each cycle has a
// theme, 20 levels (30 once the player has finished a cycle) and a clock that starts at the player's first
// entry. Its lifecycle (prepare, start, end, the period result, the theme order and each theme's level
// cursor) is in journey_new_data_manager.cpp; play inside a cycle in journey_new_progress.cpp.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/journey.h"
#include "features/journey/model/journey_records.h"

namespace purlwick {

class JourneyNewDataManager : public DataManagerSingleton<JourneyNewDataManager, JourneyNewData> {
 public:
  // Cycle p has the theme at (p - 1) mod 4: Desert, Wanju, Garden, Beach.
  static constexpr std::array<int, JourneyConst::kThemeCount> DefaultThemeOrder{2, 1, 3, 4};
  static int ThemeOfPeriod(int periodId);
  // "toy", "dessert", "grass", "sea"; empty, with an error, for any other id.
  static std::string_view AnalyticsTheme(int themeId);

  // Binds "JOURNEY_NEW_DATA", after the classic manager, and repairs the record.
  void Init(const std::string& file_name) override;

  // --- Switch and mode
  static bool IsExperimentSwitchEnabled();
  // A cycle is running, ended or waiting for its start: the journey screens then use the themed panels.
  bool IsExperimentEnabled() const;
  bool IsCycleActive() const { return m_Data && m_Data->IsCycleActive; }
  bool IsCyclePendingStart() const { return m_Data && m_Data->IsCyclePendingStart; }
  bool IsPeriodCompleted() const { return m_Data && m_Data->IsPeriodCompleted; }
  bool HasPendingPeriodResult() const { return m_Data && m_Data->PendingPeriodResult.has_value(); }
  // Null when none waits.
  const JourneyNewPeriodResult* PendingPeriodResult() const;
  // The win panel then leads home.
  bool ShouldReturnHomeAfterSettlement() const;

  // --- Cycle values
  int PeriodId() const;
  int ThemeId() const;
  int MaxLevel() const;
  int LevelTableStartOffset() const;
  // While running; 0 otherwise, a cycle waiting for its start included.
  int64_t RemainingSeconds() const;
  int64_t CycleDurationSeconds() const;
  // The level count of the next cycle.
  int GetConfiguredMaxLevel() const;
  bool IsWelcomeCountdownPreviewActive() const { return welcome_countdown_preview_; }
  void SetWelcomeCountdownPreviewActive(bool active) { welcome_countdown_preview_ = active; }

  // --- Lifecycle
  // Each home entry.
  void RefreshAtHome() { RefreshLifecycle(); }
  // After each main-line level's settlement.
  void RefreshAtSettlement() { RefreshLifecycle(); }
  // Ends a cycle whose time is up, keeps the exit flag in step with the switch, prepares a cycle when none
  // exists.
  void RefreshLifecycle();
  // Starts the clock of a waiting cycle; answers whether a cycle runs afterwards.
  bool StartPendingCycleIfNeeded();
  // The ended panel has opened: the next cycle is prepared, or the mode goes back to classic.
  void CompletePendingPeriodEndOnShown();
  void PrepareCycle(int periodId, int maxLevel, bool resetTempData);
  // Called once a new cycle is prepared or the mode has gone back to classic: the journey's levels are then
  // numbered on another road, so what the other features keep of a journey level by its number is of a road
  // the player can no longer play.
  static std::function<void()>& RoadChanged();
  int GetThemeLevelConsumedCount(int themeId) const;

  // --- Levels of the running cycle
  bool CanEnterLevel(int levelId) const;
  bool OnGameStart(int levelId);
  int GetLevelEnterCount(int levelId) const;
  void OnJourneyGameComplete(int starNum);
  void OnGameCompleteEnd();
  std::shared_ptr<JourneyTempData> TempData() const { return temp_data_; }
  // The frontier, within 1..MaxLevel.
  int LevelId() const;

  // --- Stars
  int GetLevelStarNum(int levelId) const;
  int GetTotalStarNum() const;
  int GetLevelBestStar() const;
  int GetLevelTotalTime() const;
  bool HasCollectedAllLevelStars() const;

  // --- Chest. Once nothing more can be earned the bar reads full at the last chest's target.
  bool HasCollectedAllConfiguredRewards() const;
  int GetStartNumThisRound() const;
  int GetRoundStarTarget() const;
  int GetBoxDisplayProgress() const;
  int GetBoxDisplayTarget() const;
  std::vector<JourneyRewardItem> GetNextRewardPreview() const;

  // --- Papers, kept across cycles.
  bool TryGetNextPendingPaper(int& paperIndex) const;
  bool MarkPaperAsShown(int paperIndex);
  bool HasPendingPapers() const { return m_Data && !m_Data->PendingPapers.empty(); }

  // --- Guides, shared with the classic record: a guide done in one mode counts in the other.
  bool HasShowWelcome() const { return m_Data->HasShowWelcome; }
  void SetHasShowWelcome(bool shown);
  bool HasGuideHomeEntrance() const { return m_Data->HasGuideHomeEntrance; }
  void SetHasGuideHomeEntrance(bool done);
  bool HasGuideMainGoButton() const { return m_Data->HasGuideMainGoButton; }
  void SetHasGuideMainGoButton(bool done);
  bool HasCompletedHomeEntranceGuide() const;
  void MarkHomeEntranceGuideCompleted();
  bool HasCompletedMainGoGuide() const;
  void MarkMainGoGuideCompleted();
  bool HasCompletedInitialGuides() const {
    return HasCompletedHomeEntranceGuide() && HasCompletedMainGoGuide();
  }

  bool DebugJumpToLevel(int targetLevel);

  const JourneyNewData& Record() const { return *m_Data; }

  // --- Table lookups
  static int GetLevelConfigCount(int themeId);
  static bool TryGetLevelConfig(int themeId, int index, int& levelId, int& jsonId, int& time);
  static bool TryGetRewardConfig(int themeId, int index, const cfg::Activity::JourneyReward*& row);
  // Rows of the current theme's reward table.
  int GetRewardConfigCount() const;
  static int GetPaperConfigCount();
  // The cycle level's file and time limit.
  bool TryGetLevelRuntimeConfig(int journeyLevelId, int& jsonId, int& time) const;

 private:
  bool IsRunning() const { return IsCycleActive() && !HasPendingPeriodResult(); }
  void Normalise();
  void EnsureThemeLevelCursors();
  void AdvanceThemeLevelCursor(int themeId, int consumedLevelCount);
  void EnsurePaperProgressInitializedFromLegacy();
  void LeaveThemedMode();
  int GetCompletionDay(int64_t completedAt) const;
  void PadLists(int count);
  bool EnsureCurrentRewardSnapshot() const;
  void GrantAvailableRewards();
  // The star target of a row of the current theme, 0 when there is none.
  int RewardRowStar(int row) const;

  std::shared_ptr<JourneyTempData> temp_data_ = std::make_shared<JourneyTempData>();
  bool welcome_countdown_preview_ = false;
};

}  // namespace purlwick
