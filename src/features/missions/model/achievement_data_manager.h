// The achievements' rules on their saved record: the rules built from the target table, the counting of a
// won level, active days and the daily reset on the local date, the estimates for players who had cleared
// levels before the feature first ran, and the queue of level-ups that the presentation shows and consumes.
// It counts only while the A/B switch is on; while it is off the saved data stays as it is.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/missions/model/achievement_config_policy.h"

namespace purlwick {

class AchievementDataManager : public DataManagerSingleton<AchievementDataManager, AchievementData> {
 public:
  static constexpr const char* LogTag = "Achievement";
  static constexpr int SpeedMasterMinLevel = 12;
  static constexpr int DefaultSpeedMasterMaxSeconds = 60;

  void Init(const std::string& file_name) override;
  // What entering home or a level does: CheckActive, InitializeEntryData and RecordActiveDay.
  static void OnMainStateEnter();
  const AchievementData* Data() const { return m_Data.get(); }

  // The entries: home and level entry call the first three in order; a won level calls CheckActive,
  // RecordActiveDay and RecordLevelCompleted.
  void CheckActive();
  bool IsUnlock() const { return RuntimeState == AchievementRuntimeState::Running; }
  void InitializeEntryData();
  void RecordActiveDay();
  void RecordLevelCompleted(bool is_main_line, int level_id, int rescued_fennow_count, int elapsed_seconds,
                            int difficulty, bool is_element_guide_level, bool is_first_clear);

  // For the debug tools.
  int64_t GetProgress(AchievementType type);
  int GetLevel(AchievementType type);
  int64_t GetNextTarget(AchievementType type);
  const AchievementProgressData* GetProgressData(AchievementType type);
  int GetSpeedMasterTargetSeconds() const { return speedMasterMaxSeconds; }

  // For the presentation.
  bool HasPendingLevelUps() const { return m_Data && !m_Data->PendingLevelUps.empty(); }
  std::vector<AchievementLevelUpData> GetPendingLevelUpsSnapshot() const;
  void MarkLevelUpAsShown(const AchievementLevelUpData* shown_item);
  AchievementDisplayKeys GetDisplayKeys(const AchievementLevelUpData* item) const;
  int GetDisplaySequence(AchievementType type) const;
  static std::string GetDefaultTitleKey(AchievementType type);
  static std::string GetDefaultMessageKey(AchievementType type);

  // Debug.
  void ClearPendingLevelUps();
  void ClearAllDataForDebug();
  bool AddPendingTargetForDebug(AchievementType type, int64_t target);
  bool AddProgressForDebug(AchievementType type, int64_t delta);

  AchievementRuntimeState RuntimeState = AchievementRuntimeState::Closed;
  std::unique_ptr<AchievementTempData> TempData;

 private:
  void BuildRules();
  bool EnsureProgressData();
  static std::string GetTodayKey();
  bool CaptureActivationBaseline();
  bool ResetDailyProgressIfNeeded(const std::string& today);
  bool BackfillMainLineProgress();
  void MarkBaseInitialized(AchievementType type);
  void SetHistoricalBaseRequirement(AchievementType type, bool needs_historical_base);
  bool AddProgress(AchievementType type, int64_t delta);
  bool AddProgressWithHistoricalBase(AchievementType type, int64_t delta, int64_t historical_base);
  bool SetProgress(AchievementType type, int64_t progress, bool notify_level_up);
  void QueuePendingLevelUp(const AchievementLevelUpData& level_up);
  AchievementProgressData* FindProgressData(AchievementType type);
  static int GetCurrentMainLineLevel();
  static bool IsAbOpen();
  const AchievementRule* Rule(AchievementType type) const;
  int64_t ResolveTarget(AchievementType type, int level) const;
  int ResolveReachedLevel(AchievementType type, int64_t progress) const;
  std::string ResolveAchievementId(AchievementType type, int level) const;

  std::map<AchievementType, AchievementRule> rules;
  int speedMasterMaxSeconds = DefaultSpeedMasterMaxSeconds;
};

}  // namespace purlwick
