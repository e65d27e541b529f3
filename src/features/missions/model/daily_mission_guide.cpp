/*
 * Decides when a player is led to the missions for the first time. A win that reaches the open
 * level sets the pending flags; the settlement and home checks then only read them, and the
 * Consume and Mark functions record what has been seen. The checks for home also need
 * services.IsOpen(), while preparing and the settlement check ask only whether the feature is
 * enabled. Each function that changes a flag skips the save when there is nothing to change, so it
 * can be called repeatedly.
 */
#include "features/missions/model/daily_mission_guide.h"

namespace purlwick::daily_missions {

bool TryPrepareFirstUnlockGuideAtReachedLevel(DailyMissionSaveData& record,
                                              const DailyMissionServices& services, int level,
                                              bool mark_settlement_continue) {
  if (record.hasShownDailyMissionUnlockGuide || !services.IsFeatureEnabled()) return false;
  // Too low a level marks nothing, but a mark left by an earlier call still answers true.
  if (level < services.OpenLevel())
    return record.dailyMissionUnlockGuidePending || record.dailyMissionUnlockContinuePending;
  bool changed = false;
  // The variable stays false when the wanted marks already stand, so calling again at a later
  // level returns true without saving.
  if (!record.dailyMissionUnlockGuidePending) changed = record.dailyMissionUnlockGuidePending = true;
  if (mark_settlement_continue && !record.dailyMissionUnlockContinuePending) {
    changed = record.dailyMissionUnlockContinuePending = true;
  }
  if (changed) services.Save();
  return true;
}

bool TryPrepareFirstUnlockGuideAfterMainLevelComplete(DailyMissionSaveData& record,
                                                      const DailyMissionServices& services,
                                                      int level_id_at_complete) {
  // With an open level of 10 and nothing pending, winning level 9 fails the first call and passes
  // the second with 10. A win at 12 passes the first call, and the || then skips the second.
  return TryPrepareFirstUnlockGuideAtReachedLevel(record, services, level_id_at_complete, true) ||
         TryPrepareFirstUnlockGuideAtReachedLevel(record, services, level_id_at_complete + 1, true);
}

bool ShouldShowUnlockContinueOnSettlement(const DailyMissionSaveData& record,
                                          const DailyMissionServices& services) {
  return record.dailyMissionUnlockContinuePending && !record.hasShownDailyMissionUnlockGuide &&
         services.IsFeatureEnabled();
}

void ConsumeUnlockContinuePending(DailyMissionSaveData& record, const DailyMissionServices& services) {
  if (!record.dailyMissionUnlockContinuePending) return;
  // Only the Continue mark goes; the guide itself stays due. Until the guide has been shown, a
  // later win at or above the open level can set this mark again.
  record.dailyMissionUnlockContinuePending = false;
  services.Save();
}

bool CanShowFirstUnlockGuideOnHome(const DailyMissionSaveData& record, const DailyMissionServices& services) {
  return record.dailyMissionUnlockGuidePending && !record.hasShownDailyMissionUnlockGuide &&
         !record.hasShownDailyMissionHelp && services.IsOpen();
}

bool ShouldSkipUnlockHelpAndShowEntrance(const DailyMissionSaveData& record,
                                         const DailyMissionServices& services) {
  // The help flag separates this from CanShowFirstUnlockGuideOnHome, so the two are never true
  // together.
  return record.dailyMissionUnlockGuidePending && !record.hasShownDailyMissionUnlockGuide &&
         record.hasShownDailyMissionHelp && !record.hasShownDailyMissionEntranceGuide && services.IsOpen();
}

bool CanEnqueueFirstUnlockEntranceGuideOnHome(const DailyMissionSaveData& record,
                                              const DailyMissionServices& services) {
  // A pending guide is enough here, while CanShowFirstUnlockEntranceGuideOnHome needs it marked as
  // shown. So the hand can be queued ahead of the popup and held until the popup is done.
  return !record.hasShownDailyMissionEntranceGuide && services.IsOpen() &&
         (record.dailyMissionUnlockGuidePending || record.hasShownDailyMissionUnlockGuide);
}

bool CanShowFirstUnlockEntranceGuideOnHome(const DailyMissionSaveData& record,
                                           const DailyMissionServices& services) {
  return record.hasShownDailyMissionUnlockGuide && !record.hasShownDailyMissionEntranceGuide &&
         services.IsOpen();
}

void MarkDailyMissionHelpShown(DailyMissionSaveData& record, const DailyMissionServices& services) {
  if (record.hasShownDailyMissionHelp) return;
  // The pending mark is left alone, so a guide already due goes on with the hand instead of the
  // popup.
  record.hasShownDailyMissionHelp = true;
  services.Save();
}

void MarkFirstUnlockGuideShown(DailyMissionSaveData& record, const DailyMissionServices& services) {
  if (record.hasShownDailyMissionUnlockGuide) return;
  // All four flags change before the one save, so this never stores a finished guide that is still
  // pending.
  record.dailyMissionUnlockGuidePending = false;
  record.dailyMissionUnlockContinuePending = false;
  record.hasShownDailyMissionUnlockGuide = true;
  record.hasShownDailyMissionHelp = true;
  services.Save();
}

void MarkFirstUnlockEntranceGuideShown(DailyMissionSaveData& record, const DailyMissionServices& services) {
  if (record.hasShownDailyMissionEntranceGuide) return;
  record.hasShownDailyMissionEntranceGuide = true;
  services.Save();
}

}  // namespace purlwick::daily_missions
