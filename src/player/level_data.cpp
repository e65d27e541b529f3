/*
 * Resets the saved attempt and keeps main-line level indices within 0 to kLastLevelIndex, whatever
 * number the save holds.
 */
#include "player/level_data.h"

#include <algorithm>

namespace purlwick {

// Puts the attempt's fields back to the defaults of LevelData. A new field that belongs to one
// attempt has to be reset here too, or it carries over into the next. The session replay and the
// difficulty snapshot are left alone.
void ClearSavedAttempt(LevelData& record) {
  record.PurlwickSavedProgressLevel = -1;
  record.PurlwickSavedProgressJson.clear();
  record.PurlwickSavedProgressElapsedSeconds = 0;
  record.PurlwickSavedProgressPraiseCount = 0;
  record.PurlwickLightHintTargets.clear();
  record.PurlwickSavedProgressUseMagnetCount = 0;
  record.PurlwickSavedProgressUseClawCount = 0;
  record.PurlwickSavedProgressUseShrinkerCount = 0;
  record.PurlwickSavedProgressUseLightCount = 0;
  record.PurlwickSavedProgressGameProgressBoosterCount = 0;
  record.PurlwickSavedProgressGameStuckWrongMovesCount = 0;
  record.PurlwickSavedProgressMovesCount = 0;
  record.PurlwickSavedProgressWrongMovesCount = 0;
  record.PurlwickSavedProgressContainerCompleteOrder.clear();
  record.PurlwickSavedProgressLastEliminationElapsedSeconds = 0;
  record.PurlwickSavedProgressPinataCollected = false;
  record.PurlwickHasMaxAreaMotivatePlayed = false;
  record.PurlwickHalfwayPromptStatus = PurlwickHalfwayPromptState::NotTriggered;
  record.PurlwickSavedProgressMoveHintShown = false;
  record.PurlwickSavedProgressConfigLevel = 0;
  record.PurlwickInitialBoardJson.clear();
  record.PurlwickLockedMapHole = -1;
}

int SavedLevelIndex(const LevelData& record) {
  return std::clamp(record.PurlwickCurrentLevel, 0, kLastLevelIndex);
}

// The limit is tested before adding, so a huge index cannot overflow. Index 7 gives 8, and -5 is
// raised to -1 and gives 0.
int NextLevelIndex(int index) { return index < kLastLevelIndex ? std::max(index, -1) + 1 : kLastLevelIndex; }

}  // namespace purlwick
