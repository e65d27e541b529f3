// The two ordered lists of a win: who is told of the result, and what is shown between the board and the win
// screen. The page declares their rows and runs them as they stand; boot's table of the win
// (`boot/flows.cpp`) gives them, in the order they run, so the page never names the screens and features it
// tells.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/task.h"
#include "puzzle/rules/level_config.h"

namespace purlwick {

class AttemptAnalytics;
class CollectTimerFlow;
class LevelEntry;
class SavedProgress;
struct AttemptStats;
struct CurrentLevelData;
struct LevelState;

// What the result steps of one win see, and what they leave for the win screen.
struct WonLevel {
  // The page's own steps read these; nobody outside the page includes their definitions.
  LevelState& page;
  AttemptAnalytics& analytics;
  SavedProgress& saves;
  CollectTimerFlow& collect_timer;
  const AttemptStats& stats;
  int level;  // From 1.
  bool main_line;
  int elapsed_seconds;
  // The target seconds of the level's difficulty row.
  int time_no_booster;
  // The level as it was dealt. On the main line it is the stored first board, which the step that clears
  // the saved board clears; so a step that needs it comes before that one.
  std::function<std::optional<MvpLevelConfig>()> first_board;
  // Left by the step that pays the rewards; only a main-line level has one.
  std::shared_ptr<CurrentLevelData> record;
};

enum class WonLevels { Any, MainLine };

struct ResultStep {
  WonLevels levels;
  std::function<void(WonLevel&)> run;
};

// What a settlement reads of the page when it is called. The task it answers holds nothing of the page.
struct WinSettlementFacts {
  int level;  // From 1.
  bool main_line;
  // The level's interstitial was settled at its entry to come at its win.
  bool interstitial_at_end;
};

// Each is awaited to its end, and ends at once when it has nothing to show.
using Settlement = std::function<Task<>(WinSettlementFacts)>;

struct WinRows {
  // The order is behaviour: steps before the one that advances the saved level see the player still at the
  // level that was won.
  std::vector<ResultStep> result_steps;
  // Awaited once the board is at rest, before the first levels bring the next board in and before the
  // settlements.
  std::vector<Settlement> before_next_level;
  std::vector<Settlement> settlements;
  // The level's interstitial, when it comes at the win: after the settlements, right before the win screen or
  // the journey's win panel opens. None when empty.
  Settlement end_interstitial;

  static WinRows& Current() {
    static WinRows rows;
    return rows;
  }
};

// The page's own steps, which boot's table places among the others.
struct PageResultSteps {
  static void RecordDifficultyResult(WonLevel& win);
  static void RefreshRemoteState(WonLevel& win);
  static void CountForGrowthEvents(WonLevel& win);
  static void RecordRestartHistory(WonLevel& win);
  static void ReportGameEnd(WonLevel& win);
  // The board in play and the board as dealt, which belong to the won level.
  static void ClearSavedBoard(WonLevel& win);
  static void AdvanceSavedLevel(WonLevel& win);
  // The level the player is at, as the level replacements have it.
  static void SyncReplaceMap(WonLevel& win);
  static void TagExperimentsReached(WonLevel& win);
  static void CompleteCollectLevelTimer(WonLevel& win);
  static void ReportLevelComplete(WonLevel& win);
};

// Runs every result step; one that throws is logged and does not cost the player the others. Answers the
// record for the win screen, which only a main-line level has.
std::shared_ptr<CurrentLevelData> SaveWonLevel(LevelState& page, AttemptAnalytics& analytics,
                                               SavedProgress& saves, CollectTimerFlow& collect_timer);

WinSettlementFacts SettlementFactsOf(const LevelState& page, const LevelEntry& entry);

}  // namespace purlwick
