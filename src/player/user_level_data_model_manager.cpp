/*
 * Reads the level record and changes a few of its marks, saving after a change. Two migrations
 * clear the saved attempt when it belongs to particular config levels.
 */
#include "player/user_level_data_model_manager.h"

#include "base/debug_utility.h"
#include "framework/storage/version_mgr.h"

namespace purlwick {

// The saved index counts from 0, so index 0 is level 1, which is also the answer before the record
// is bound.
int UserLevelDataModelManager::GetLevelId() const { return m_Data ? SavedLevelIndex(*m_Data) + 1 : 1; }

void UserLevelDataModelManager::SetRatedUs() {
  m_Data->RatedUs = true;
  SaveData();
}

void UserLevelDataModelManager::SetFirstPlay() {
  // exchange returns the old value, so only the call that first sets the mark writes the file.
  if (!std::exchange(m_Data->IsFirstPlay, true)) SaveData();
}

bool UserLevelDataModelManager::CheckFirstAdSession() {
  const bool first = std::exchange(m_Data->FirstAdSession, false);
  if (first) SaveData();
  return first;
}

void UserLevelDataModelManager::ResetErrorLevel() {
  constexpr char kTag[] = "ResetErrorLevel";
  constexpr char kFromVersion[] = "1.7.1";
  constexpr int kConfigLevel = 1160;
  // Only a player coming from exactly this version is touched.
  if (VersionMgr::GetPreVersionWithFallback() != kFromVersion) return;
  if (!m_Data) {
    DebugUtility::LogWarning(
        kTag, Format("ResetErrorLevel skipped: LevelData is null, fromVersion={0}, targetConfigLevel={1}",
                     kFromVersion, kConfigLevel));
    return;
  }
  if (m_Data->PurlwickSavedProgressConfigLevel != kConfigLevel) return;
  ClearSavedAttempt(*m_Data);
  SaveData();
  DebugUtility::Log(
      kTag, Format("ResetErrorLevel applied: fromVersion={0}, targetConfigLevel={1}, resetSavedProgress=true",
                   kFromVersion, kConfigLevel));
}

void UserLevelDataModelManager::ResetErrorLevelForVersion190() {
  constexpr char kTag[] = "ResetErrorLevelForVersion190";
  if (!m_Data) return DebugUtility::LogWarning(kTag, "Skipped: LevelData is null.");
  // Copied before the attempt is cleared, so the log still names the level that matched.
  const int configLevel = m_Data->PurlwickSavedProgressConfigLevel;
  // The level alone decides here; the previous version is not asked.
  if (configLevel != 300 && configLevel != 250) return;
  ClearSavedAttempt(*m_Data);
  SaveData();
  DebugUtility::Log(kTag, Format("Applied: configLevel={0}, resetSavedProgress=true", configLevel));
}

}  // namespace purlwick
