/*
 * Carries out the manager's saved flag changes and its debug operations, leaving most rules to the
 * free functions in collect. Flag setters edit the record, then save it. Debug operations that
 * change something pass State(), which bundles the record, run state, stage cache and a save
 * callback.
 */
#include "features/events/collect/model/collect_data.h"

#include "features/events/collect/model/collect_debug.h"

namespace purlwick {

void CollectDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  // Dereferencing m_Data relies on the base Init having run first.
  if (collect::EnsureStartedPeriodCompatibilityData(*m_Data, legacy_)) Save();
}

// Saves on every call, even with an unchanged value, and false clears the flag again.
void CollectDataManager::SetHasGuideFirst(bool shown) {
  m_Data->HasGuideFirst = shown;
  Save();
}

void CollectDataManager::MarkCollectTimeTipsShown() {
  // Repeat calls stop here, so they cost no write.
  if (m_Data->HasShownCollectTimeTips) return;
  m_Data->HasShownCollectTimeTips = true;
  Save();
}

void CollectDataManager::MarkWelcome() {
  if (collect::MarkWelcome(*m_Data)) Save();
}

void CollectDataManager::DebugLogState(const std::string& reason) const {
  // State() is not const, so the pieces go separately, without a save callback.
  collect::DebugLogState(*m_Data, run_, legacy_, reason);
}
void CollectDataManager::DebugResetData() { collect::DebugResetData(State()); }
void CollectDataManager::DebugStartOrRefresh() { collect::DebugStartOrRefresh(State()); }
void CollectDataManager::DebugShowWelcomeAgain() { collect::DebugShowWelcomeAgain(State()); }
void CollectDataManager::DebugSetNearReward() { collect::DebugSetNearReward(State()); }
void CollectDataManager::DebugSetNearGrandPrize() { collect::DebugSetNearGrandPrize(State()); }
void CollectDataManager::DebugSetEndlessChest(int chest_id, bool near_reward) {
  collect::DebugSetEndlessChest(State(), chest_id, near_reward);
}
int CollectDataManager::DebugCompleteEndlessChests(int chest_count) {
  return collect::DebugCompleteEndlessChests(State(), chest_count);
}
void CollectDataManager::DebugCompleteLevel(int chip) { collect::DebugCompleteLevel(State(), chip); }
int CollectDataManager::DebugCompleteGrandPrizeAndEndlessChest() {
  return collect::DebugCompleteGrandPrizeAndEndlessChest(State());
}
int CollectDataManager::DebugCompleteMultiRewardLevel(int reward_count) {
  return collect::DebugCompleteMultiRewardLevel(State(), reward_count);
}
// The callback inside State() captures this, so it must not outlive the manager.
void CollectDataManager::DebugMakeCurrentPeriodExpired() { collect::DebugMakeCurrentPeriodExpired(State()); }

}  // namespace purlwick
