/*
 * Takes a won level from the page to its saved and reported result. SaveWonLevel gathers one
 * WonLevel and passes that same object through the rows of WinRows::result_steps in order, so a
 * step can leave something there for later ones, above all the record that goes back to WinFlow.
 * The PageResultSteps are thin: each hands its part of the WonLevel, or nothing, to the service
 * concerned. SettlementFactsOf serves the settlements that follow.
 */
#include "puzzle/page/flow/win_steps.h"

#include "base/stop_points.h"
#include "framework/storage/storage_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/grt_event_model.h"
#include "player/level_data.h"
#include "player/level_restart_record.h"
#include "puzzle/page/flow/collect_timer_flow.h"
#include "puzzle/page/level_page.h"
#include "resource/hot_update/hot_update_runtime.h"

namespace purlwick {

void PageResultSteps::RecordDifficultyResult(WonLevel& win) {
  const int config_level = PurlwickAssetUtility::GetLevelConfigId(win.level);
  // The row the page holds wins over a fresh lookup, which is made only when the page's row is not
  // valid.
  const LevelDifficultySnapshot row = win.page.difficulty.IsValid()
                                          ? win.page.difficulty
                                          : DifficultyController::GetLevelDifficultySnapshot(config_level);
  // A config id that differs from the player's level marks a looped level: level 250 served by
  // config 50 passes true, level 50 served by config 50 passes false.
  DifficultyController::RecordDifficultyLevelResult(row, win.elapsed_seconds, win.stats.UsedBoardBooster(),
                                                    /*is_looped_level=*/config_level != win.level);
}

void PageResultSteps::RefreshRemoteState(WonLevel&) {
  AbTestManager::Instance().SyncSdkGameData("GameComplete");
  HotUpdateRuntime::RefreshBusinessStateSnapshot();
}

void PageResultSteps::CountForGrowthEvents(WonLevel&) { GrtEventModel::Instance().OnLevelCompleted(); }

void PageResultSteps::RecordRestartHistory(WonLevel& win) {
  LevelRestartRecord::RecordMainLineWin(win.level);
}

void PageResultSteps::ReportGameEnd(WonLevel& win) { win.analytics.ReportGameEndIfNeeded(AttemptEnd::Win); }

void PageResultSteps::ClearSavedBoard(WonLevel& win) {
  win.saves.ClearSavedRuntimeProgress(SavedProgress::Halfway::Clear);
  win.saves.ClearInitialBoardSnapshot();
}

// Counts on from the page's index, and changes neither it nor win.level; steps after this one
// still find the won level in both.
void PageResultSteps::AdvanceSavedLevel(WonLevel& win) {
  win.saves.SaveLevelIndex(NextLevelIndex(win.page.level_index));
  StopPoint("win.level-saved");
}

void PageResultSteps::SyncReplaceMap(WonLevel&) {
  PurlwickAssetUtility::SyncCachedCurrentLevelWithReplaceMap();
}

void PageResultSteps::TagExperimentsReached(WonLevel&) { AbTestManager::Instance().SetSomeABTestDyeing(); }

void PageResultSteps::CompleteCollectLevelTimer(WonLevel& win) {
  win.collect_timer.CompleteCollectLevelTimer();
}

void PageResultSteps::ReportLevelComplete(WonLevel& win) {
  AnalyticsManager::Instance().TrackCampaignAndBiEvent("level_complete", {{"value", win.level}});
}

std::shared_ptr<CurrentLevelData> SaveWonLevel(LevelState& page, AttemptAnalytics& analytics,
                                               SavedProgress& saves, CollectTimerFlow& collect_timer) {
  // Level, mode and elapsed seconds are taken once, so every step works with the same numbers
  // however long the earlier ones take. first_board captures page and saves by reference and loads
  // only when called: a step may call it, but must not keep it beyond this function.
  WonLevel win{.page = page,
               .analytics = analytics,
               .saves = saves,
               .collect_timer = collect_timer,
               .stats = analytics.Stats(),
               .level = page.LevelOneBased(),
               .main_line = page.IsMainLine(),
               .elapsed_seconds = analytics.ElapsedSeconds(),
               .time_no_booster = page.difficulty.TimeNoBooster,
               // Off the main line there are no continued attempts, so the runtime's description is still the
               // first board.
               .first_board = [&page, &saves]() -> std::optional<MvpLevelConfig> {
                 return page.IsMainLine() ? saves.TryLoadInitialBoardSnapshot() : page.runtime->Config();
               },
               .record = nullptr};
  // The level passed and its rewards are saved as one, so that no kill can keep the one without the other.
  const SaveTogether together;
  // The list is walked in place, unlike the settlements, so a step must not add or remove result
  // steps.
  for (const ResultStep& step : WinRows::Current().result_steps) {
    // Guarded wraps each step by itself, not the loop.
    if (step.levels == WonLevels::Any || win.main_line) Guarded([&] { step.run(win); });
  }
  // Null off the main line, and also when the step that fills it threw first; ShowComplete then
  // opens no win screen.
  return win.record;
}

WinSettlementFacts SettlementFactsOf(const LevelState& page, const LevelEntry& entry) {
  return {.level = page.LevelOneBased(),
          .main_line = page.IsMainLine(),
          .interstitial_at_end = entry.IsAdShouldInEnd()};
}

}  // namespace purlwick
