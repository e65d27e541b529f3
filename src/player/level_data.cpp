#include "player/level_data.h"

namespace purlwick {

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

}  // namespace purlwick
