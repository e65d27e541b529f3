// The saved record of the player's main-line progress and of every per-level memory that outlasts a
// launch. Each group of fields is written by the code that owns the behaviour.
#pragma once

#include "base/record.h"

namespace purlwick {

enum class PurlwickHalfwayPromptState { NotTriggered = 0, Shown = 2 };

struct PurlwickLightHintTargetData {
  int PieceId = 0;
  int CatId = 0;
  PURLWICK_FIELDS(PurlwickLightHintTargetData, PieceId, CatId)
};

struct OneLevelData {
  int LevelId = 0;
  int PlayTimes = 0;
  bool IsWin = true;
  PURLWICK_FIELDS(OneLevelData, LevelId, PlayTimes, IsWin)
};

struct LevelData {
  bool RatedUs = false;
  int CurrentStage = 1;

  // Reserved, as are the next five apart from FirstAdSession: saves carry them.
  int StarRewardLevel = 1;
  int TotalStars = 0;
  std::vector<OneLevelData> CompleteLevels;
  bool HasNewGuide = false;
  bool FirstAdSession = true;
  int CurrentGroup = 0;
  std::vector<int> EachGroupLevelId = std::vector<int>(14);
  bool StartLevel = false;

  // The main-line level played next, from 0.
  int PurlwickCurrentLevel = 0;

  // The attempt left in the middle: its level index (-1 for none), its board and its counters.
  int PurlwickSavedProgressLevel = -1;
  std::string PurlwickSavedProgressJson;
  int PurlwickSavedProgressElapsedSeconds = 0;
  int PurlwickSavedProgressPraiseCount = 0;
  std::vector<PurlwickLightHintTargetData> PurlwickLightHintTargets;
  int PurlwickSavedProgressUseMagnetCount = 0;
  int PurlwickSavedProgressUseClawCount = 0;
  int PurlwickSavedProgressUseShrinkerCount = 0;
  int PurlwickSavedProgressUseLightCount = 0;
  int PurlwickSavedProgressGameProgressBoosterCount = 0;
  int PurlwickSavedProgressGameStuckWrongMovesCount = 0;
  int PurlwickSavedProgressMovesCount = 0;
  int PurlwickSavedProgressWrongMovesCount = 0;
  std::string PurlwickSavedProgressContainerCompleteOrder;
  int PurlwickSavedProgressLastEliminationElapsedSeconds = 0;
  bool PurlwickSavedProgressPinataCollected = false;
  bool PurlwickHasMaxAreaMotivatePlayed = false;
  PurlwickHalfwayPromptState PurlwickHalfwayPromptStatus = PurlwickHalfwayPromptState::NotTriggered;
  bool PurlwickSavedProgressMoveHintShown = false;
  int PurlwickSavedProgressConfigLevel = 0;

  // The board that a restart returns to.
  std::string PurlwickInitialBoardJson;

  // The replay of the level in play, and whether that level (from 1) is sampled.
  std::string PurlwickSessionReplayJson;
  bool PurlwickSessionReplaySampled = false;
  int PurlwickSessionReplaySampledLevel = 0;

  // The current level's lock-region mode; -1 for none.
  int PurlwickLockedMapHole = -1;

  // The difficulty decision taken for the current level.
  int PurlwickDifficultySnapshotLevel = 0;
  int PurlwickDifficultySnapshotId = 0;
  int PurlwickDifficultySnapshotDifficulty = 0;
  int PurlwickDifficultySnapshotTimeNoBooster = 0;
  int PurlwickDifficultySnapshotTimeBooster = 0;
  int PurlwickDifficultySnapshotCompare = 0;
  int PurlwickDifficultySnapshotAdjust = 0;

  // What has been shown or given already.
  std::vector<std::string> PurlwickShownUnlockPresentations;
  std::vector<std::string> PurlwickShownObstaclePresentations;
  bool PurlwickShownPushPermissionIntroPop = false;
  bool PurlwickLevel5NoTimerFennowCompleted = false;
  bool PurlwickHasShownDeadGameHelp = false;
  bool PurlwickHasGrantedDeadGameHelp = false;

  // Daily counters, each after its local day ("yyyyMMdd").
  std::string PurlwickAnalyticsDay;
  int PurlwickDailyGameStartCount = 0;
  std::string PurlwickWinTextCompletionDay;
  int PurlwickDailyCompletedLevelCount = 0;
  std::string PurlwickStreakTipsCompletionDay;
  int PurlwickStreakTipsCompletedLevelCount = 0;
  int PurlwickStreakTipsMaxCompletedLevelCount = 0;

  // Starts by level: its number from 1, or "journey:" and the journey level id.
  OrderedMap<std::string, int> PurlwickLevelReplayStart;

  // A level-start event that waits for the loading page to close.
  int PurlwickPendingCampaignLevelStartLevel = 0;
  std::string PurlwickPendingCampaignLevelStartEventId;

  // Kept by LevelRestartRecord.
  OrderedMap<std::string, bool> PurlwickLevelHasRestarted;
  std::vector<int> PurlwickMainLineRecentWinLevels;
  std::vector<int> PurlwickMainLineRecentWinHadRestart;
  int PurlwickMainLineCleanPassStreak = 0;

  // Start tips.
  int PurlwickStartTipsBlockedLevel = 0;
  int PurlwickToughstartShownLevel = 0;
  int PurlwickStartTipsPendingAfterToughstartLevel = 0;

  // Difficulty tuning.
  int PurlwickUserLevelTag = 0;
  int PurlwickDifficultyPassStreak = 0;
  int PurlwickDifficultyFailStreak = 0;
  std::vector<int> PurlwickHardTagHistory;
  int PurlwickHardTagHistoryLastLevel = 0;

  // The day that reminders were first scheduled.
  int64_t PushInitialScheduleDayTimestamp = 0;

  // Reserved.
  bool WoodUnlock = false;
  bool LinkUnlock = false;

  // Set while a level has been started and its progress not cleared.
  bool IsFirstPlay = false;

  PURLWICK_FIELDS(
      LevelData, RatedUs, CurrentStage, StarRewardLevel, TotalStars, CompleteLevels, HasNewGuide,
      FirstAdSession, CurrentGroup, EachGroupLevelId, StartLevel, PurlwickCurrentLevel,
      PurlwickSavedProgressLevel, PurlwickSavedProgressJson, PurlwickSavedProgressElapsedSeconds,
      PurlwickSavedProgressPraiseCount, PurlwickLightHintTargets, PurlwickSavedProgressUseMagnetCount,
      PurlwickSavedProgressUseClawCount, PurlwickSavedProgressUseShrinkerCount,
      PurlwickSavedProgressUseLightCount, PurlwickSavedProgressGameProgressBoosterCount,
      PurlwickSavedProgressGameStuckWrongMovesCount, PurlwickSavedProgressMovesCount,
      PurlwickSavedProgressWrongMovesCount, PurlwickSavedProgressContainerCompleteOrder,
      PurlwickSavedProgressLastEliminationElapsedSeconds, PurlwickSavedProgressPinataCollected,
      PurlwickHasMaxAreaMotivatePlayed, PurlwickHalfwayPromptStatus, PurlwickSavedProgressMoveHintShown,
      PurlwickSavedProgressConfigLevel, PurlwickInitialBoardJson, PurlwickSessionReplayJson,
      PurlwickSessionReplaySampled, PurlwickSessionReplaySampledLevel, PurlwickLockedMapHole,
      PurlwickDifficultySnapshotLevel, PurlwickDifficultySnapshotId, PurlwickDifficultySnapshotDifficulty,
      PurlwickDifficultySnapshotTimeNoBooster, PurlwickDifficultySnapshotTimeBooster,
      PurlwickDifficultySnapshotCompare, PurlwickDifficultySnapshotAdjust, PurlwickShownUnlockPresentations,
      PurlwickShownObstaclePresentations, PurlwickShownPushPermissionIntroPop,
      PurlwickLevel5NoTimerFennowCompleted, PurlwickHasShownDeadGameHelp, PurlwickHasGrantedDeadGameHelp,
      PurlwickAnalyticsDay, PurlwickDailyGameStartCount, PurlwickWinTextCompletionDay,
      PurlwickDailyCompletedLevelCount, PurlwickStreakTipsCompletionDay,
      PurlwickStreakTipsCompletedLevelCount, PurlwickStreakTipsMaxCompletedLevelCount,
      PurlwickLevelReplayStart, PurlwickPendingCampaignLevelStartLevel,
      PurlwickPendingCampaignLevelStartEventId, PurlwickLevelHasRestarted, PurlwickMainLineRecentWinLevels,
      PurlwickMainLineRecentWinHadRestart, PurlwickMainLineCleanPassStreak, PurlwickStartTipsBlockedLevel,
      PurlwickToughstartShownLevel, PurlwickStartTipsPendingAfterToughstartLevel, PurlwickUserLevelTag,
      PurlwickDifficultyPassStreak, PurlwickDifficultyFailStreak, PurlwickHardTagHistory,
      PurlwickHardTagHistoryLastLevel, PushInitialScheduleDayTimestamp, WoodUnlock, LinkUnlock, IsFirstPlay)
};

// Forgets the attempt left in the middle, so that its level next starts afresh: the board and the board a
// restart returns to, the attempt's counters, light-hint pairs and prompts, and its lock-region mode. Every
// path that drops a saved attempt goes through here. Does not save.
void ClearSavedAttempt(LevelData& record);

// The last main-line level index. Past the levels of the file the main line loops, so that every number
// plays; this one leaves room for the sums made with it. A player who wins it plays it again.
inline constexpr int kLastLevelIndex = 999'999'998;

// The main-line level played next, from 0, as the save holds it. Out of range (negative, or past the last)
// it is read as the nearest there is, as a value that does not read as a number is read as the first.
int SavedLevelIndex(const LevelData& record);
// The main-line level after the one at `index`: the last one again after the last.
int NextLevelIndex(int index);

}  // namespace purlwick
