// The first-unlock guide's five flags on the missions' record. When the player first reaches the open level,
// that win's Continue leads home, home shows the help popup as a guide and then a hand on the missions
// button; a player who has seen the help already gets the hand alone. The flags move one way only, and each
// change is saved at once.
#pragma once

#include "features/missions/model/daily_mission_save_data.h"
#include "features/missions/model/daily_mission_services.h"

namespace purlwick::daily_missions {

// Marks the guide due once `level` reaches the open level, and with `mark_settlement_continue` the win
// screen's Continue as leading home. Below the open level it answers whether either is already marked.
bool TryPrepareFirstUnlockGuideAtReachedLevel(DailyMissionSaveData& record,
                                              const DailyMissionServices& services, int level,
                                              bool mark_settlement_continue);
// A win's level first, then the level after it: a win one below the open level still prepares the guide.
bool TryPrepareFirstUnlockGuideAfterMainLevelComplete(DailyMissionSaveData& record,
                                                      const DailyMissionServices& services,
                                                      int level_id_at_complete);
bool ShouldShowUnlockContinueOnSettlement(const DailyMissionSaveData& record,
                                          const DailyMissionServices& services);
void ConsumeUnlockContinuePending(DailyMissionSaveData& record, const DailyMissionServices& services);
bool CanShowFirstUnlockGuideOnHome(const DailyMissionSaveData& record, const DailyMissionServices& services);
bool ShouldSkipUnlockHelpAndShowEntrance(const DailyMissionSaveData& record,
                                         const DailyMissionServices& services);
bool CanEnqueueFirstUnlockEntranceGuideOnHome(const DailyMissionSaveData& record,
                                              const DailyMissionServices& services);
bool CanShowFirstUnlockEntranceGuideOnHome(const DailyMissionSaveData& record,
                                           const DailyMissionServices& services);
void MarkDailyMissionHelpShown(DailyMissionSaveData& record, const DailyMissionServices& services);
// The guide is done: both pending flags cleared, the help counted as seen.
void MarkFirstUnlockGuideShown(DailyMissionSaveData& record, const DailyMissionServices& services);
void MarkFirstUnlockEntranceGuideShown(DailyMissionSaveData& record, const DailyMissionServices& services);

}  // namespace purlwick::daily_missions
