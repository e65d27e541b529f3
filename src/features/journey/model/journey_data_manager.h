// The classic journey's progress, and the one door through which the rest of the game reads journey
// progress: while a themed cycle runs, the progress getters answer from JourneyNewDataManager, so the level
// page, the HUD, the maps and the win panel never ask which mode is on. Starting and winning a level are not
// forwarded; the journey logic picks the manager for those.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/journey.h"
#include "features/journey/model/journey_records.h"

namespace purlwick {

class JourneyDataManager : public DataManagerSingleton<JourneyDataManager, JourneyData> {
 public:
  // Binds "JOURNEY_DATA" and repairs what older or damaged saves hold.
  void Init(const std::string& file_name) override;
  // Before each popup decision and after every level settlement: repairs the frontier and recomputes
  // the state, which is saved with the next save.
  void CheckActive();

  // Always on in this game.
  static bool IsAbOpen();
  // Whether the player's main-line level has reached the unlock level. The first time it has, that level
  // is kept, so a later change of the constant locks nobody out.
  bool IsLevelUnlock();

  // --- Progress. These answer from the themed cycle while one is active.
  std::shared_ptr<JourneyTempData> TempData() const;
  int LevelId() const;
  int LevelJsonId() const;
  // Unlock also while a themed cycle is only waiting for its start.
  JourneySate State() const;
  int GetLevelStarNum(int tLevel) const;
  int GetTotalStarNum() const;
  bool IsLevelStarFull() const;
  int GetLevelBestStar() const;
  int GetCurrentPlayLevelId() const;
  bool IsPlayingProgressLevel() const;
  // A themed cycle whose last level is won: its road has nothing left to win, though its levels may still
  // be replayed until its week is over. The classic line never ends.
  bool IsRoadFinished() const;
  // Seconds; 0 when the level cannot be resolved.
  int GetLevelTotalTime() const;
  bool TryGetLevelJsonId(int journeyLevelId, int& jsonId) const;
  // Stars in the chest being filled, and the chest's target.
  int GetStartNumThisRound() const;
  int GetRoundStarTarget() const;
  // The rewards of the chest being filled, at most three.
  std::vector<JourneyRewardItem> GetNextRewardPreview() const;
  void OnLevelRestart();
  // Papers are shown oldest first, themed before classic.
  bool TryGetNextPendingPaper(int& paperIndex) const;
  // False, changing nothing, unless `paperIndex` is the next pending paper.
  bool MarkPaperAsShown(int paperIndex);

  // --- Classic play.
  // False, changing nothing, when the level has no usable row.
  bool OnGameStart(int tLevel);
  // `starNum` from the level's timer: stars, best stars, chests, papers and the encouragement line.
  void OnGameComplete(int starNum);
  // The win panel has closed.
  void OnGameCompleteEnd();

  bool HasShowWelcome() const { return m_Data->HasShowWelcome; }
  void SetHasShowWelcome(bool shown);
  bool HasShowGuideTip() const { return m_Data->HasShowGuideTip; }
  void SetHasShowGuideTip(bool shown);
  bool HasGuideHomeEntrance() const { return m_Data->HasGuideHomeEntrance; }
  void SetHasGuideHomeEntrance(bool done);
  bool HasGuideMainGoButton() const { return m_Data->HasGuideMainGoButton; }
  void SetHasGuideMainGoButton(bool done);

  // The level page's halfway prompt; themed levels share the list by their number within the cycle.
  bool HasShownHalfwayPrompt(int journeyLevelId) const;
  void MarkHalfwayPromptShown(int journeyLevelId);

  // When the mode leaves the themed cycles: the classic papers carry on after those the cycles handed out.
  void MergePaperProgressFromNewJourney(int paperIndex);
  int PaperIndex() const { return m_Data->PaperIndex; }

  // Debug panel tools.
  bool DebugJumpToLevel(int targetLevel);
  void ClearData();

  const JourneyData& Record() const { return *m_Data; }

  // Cleared when the level-entry tip task is queued and set when it runs; while it is false in a journey
  // level, the board refuses drags.
  bool IsJourneyTipViewHasOpen = false;

  // --- Table lookups. A missing registry or table reads as one without rows.
  // The row is handed out also when it is broken; the answer is true only for a usable one.
  static bool TryGetLevelConfig(int journeyLevelId, const cfg::Activity::JourneyLevel*& row);
  // The chest after `rewardTimes` granted ones.
  static bool TryBuildRewardSnapshot(int rewardTimes, JourneyRewardSnapshot& snapshot);
  static int GetPaperConfigCount();
  // The text term of a paper; empty, with an error, when none can be resolved.
  static std::string GetPaperContentKey(int paperIndex);
  // A random row below `maxExclusive` that has a text, or -1.
  static int GetRandomValidPaperIndex(const std::vector<cfg::Activity::JourneyPaper>& configs,
                                      int maxExclusive);
  // The paper row to award, in table order and then at random; -1 when there is none.
  static int AllocateNextPaperIndex(int& paperIndex);
  // Replaces pending values of 60 and up, which older saves used, by real rows.
  static bool TryMigrateLegacyPendingPaperIndices(std::vector<int>& pendingPapers);

 private:
  static bool CycleActive();
  int ClassicStarNum(int tLevel) const;
  int ClassicTotalStars() const;
  int ClassicStarsThisRound() const;
  int ClassicRoundTarget() const;
  void PadLists(int count);
  bool EnsureCurrentRewardSnapshot();
  void OnReward();

  std::shared_ptr<JourneyTempData> t_Data = std::make_shared<JourneyTempData>();
};

}  // namespace purlwick
