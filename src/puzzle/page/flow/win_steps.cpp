#include "puzzle/page/flow/win_steps.h"

#include "base/debug_utility.h"
#include "base/stop_points.h"
#include "framework/storage/storage_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/grt_event_model.h"
#include "player/ad_unit_ids.h"
#include "player/level_restart_record.h"
#include "player/user_data_manager.h"
#include "puzzle/hud/bubble/bubble_logic.h"
#include "puzzle/page/flow/speed_up.h"
#include "puzzle/page/level_page.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "settlement/level_complete_logic.h"
#include "settlement/start/streak_tips_logic.h"

namespace purlwick {
namespace {

struct Win {
  LevelPage& page;
  const AttemptStats& stats;
  int level;
  int elapsed_seconds;
  // From PayRewards on.
  std::shared_ptr<CurrentLevelData> record;
};

void RecordDifficultyResult(Win& win) {
  const int config_level = PurlwickAssetUtility::GetLevelConfigId(win.level);
  const LevelDifficultySnapshot row = win.page.difficulty.IsValid()
                                          ? win.page.difficulty
                                          : DifficultyController::GetLevelDifficultySnapshot(config_level);
  DifficultyController::RecordDifficultyLevelResult(row, win.elapsed_seconds, win.stats.UsedBoardBooster(),
                                                    /*is_looped_level=*/config_level != win.level);
}

void RefreshRemoteState(Win&) {
  AbTestManager::Instance().SyncSdkGameData("GameComplete");
  HotUpdateRuntime::RefreshBusinessStateSnapshot();
}

void CountForStreakTips(Win&) {
  if (auto* streak = LogicManager::Find<StreakTipsUILogic>()) streak->AccumulateCompletedLevel();
}

void CountForGrowthEvents(Win&) { GrtEventModel::Instance().OnLevelCompleted(); }

void RecordRestartHistory(Win& win) { LevelRestartRecord::RecordMainLineWin(win.level); }

// The win screen chooses its praise by what the level held and how it was played.
void DescribeLevelToSettlement(Win& win) {
  CompleteLevelConfig counters{
      .UseMagCount = win.stats.magnets_used,
      .UseClawCount = win.stats.claws_used,
      .UseShrUsedCount = win.stats.shrinkers_used,
      .UseLightCount = win.stats.lights_used,
      .ElapsedSeconds = win.elapsed_seconds,
      .TimeNoBooster = win.page.difficulty.TimeNoBooster,
      .TodayLevelCount = win.page.IsMainLine() ? AccumulateTodayCompletedLevelCount() : 1};
  // Off the main line there are no continued attempts, so the runtime's description is still the first board.
  const std::optional<MvpLevelConfig> level =
      win.page.IsMainLine() ? win.page.saves.TryLoadInitialBoardSnapshot() : win.page.runtime->Config();
  if (auto* settlement = LogicManager::Find<LevelCompleteUILogic>())
    settlement->OnGameComplete(level ? &*level : nullptr, counters);
}

void ReportGameEnd(Win& win) { win.page.analytics.ReportGameEndIfNeeded(AttemptEnd::Win); }

void AdvanceSavedLevel(Win& win) {
  SavedProgress& saves = win.page.saves;
  saves.SaveLevelIndex(win.page.level_index + 1);
  saves.ClearSavedRuntimeProgress(SavedProgress::Halfway::Clear);
  saves.ClearInitialBoardSnapshot();
  PurlwickAssetUtility::SyncCachedCurrentLevelWithReplaceMap();
  StopPoint("win.level-saved");
}

void TagExperimentsReached(Win&) { AbTestManager::Instance().SetSomeABTestDyeing(); }

void PayRewards(Win& win) {
  auto* settlement = LogicManager::Find<LevelCompleteUILogic>();
  if (!settlement) return;
  win.record = settlement->BuildRecord(win.level, win.elapsed_seconds, win.stats.moves);
  settlement->SaveLevelRewards(*win.record);
}

void ResetRewardBubble(Win&) {
  if (auto* bubble = LogicManager::Find<BubbleItemUILogic>()) bubble->OnLevelComplete();
}

void ReportLevelComplete(Win& win) {
  AnalyticsManager::Instance().TrackCampaignAndBiEvent("level_complete", {{"value", win.level}});
}

enum class For { AnyLevel, MainLine };

struct ResultStep {
  For levels;
  void (*run)(Win&);
};

// The order is behaviour: steps before AdvanceSavedLevel see the player still at the level that was won.
constexpr ResultStep kResultSteps[] = {
    {For::MainLine, RecordDifficultyResult}, {For::AnyLevel, RefreshRemoteState},
    {For::AnyLevel, CountForStreakTips},     {For::AnyLevel, CountForGrowthEvents},
    {For::MainLine, RecordRestartHistory},   {For::AnyLevel, DescribeLevelToSettlement},
    {For::AnyLevel, ReportGameEnd},          {For::MainLine, AdvanceSavedLevel},
    {For::MainLine, TagExperimentsReached},  {For::MainLine, PayRewards},
    {For::AnyLevel, ResetRewardBubble},      {For::MainLine, ReportLevelComplete},
};

Task<> ShowEndInterstitial(LevelPage& page) {
  const CompletionSource<> closed;
  if (!page.entry.IsAdShouldInEnd()) {
    closed.SetResult();
    return AsTask(closed);
  }
  constexpr char kTag[] = "[Interstitial RRR]";
  MvpGamePageController::SetGameplayBannerVisible(false);
  SettlementAnimSpeedUp::SuppressBoostForAd();

  ADManager& ads = ADManager::Instance();
  const char* placement = page.IsMainLine() ? AdUnitIdConst::SUCCESS : AdUnitIdConst::DC_INTETSTITIAL_SUCCESS;
  const int level = page.LevelOneBased();
  const auto in_app_time = static_cast<float>(UserDataManager::Instance().InAppAccumulatedTime());
  DebugUtility::Log(kTag, Format("结算插屏调用前：level={0}, adId={1}, elapsed={2}, settlementPos=True",
                                 level, placement, in_app_time));
  ads.TryShowFullAd(
      placement, level, [closed] { closed.SetResult(); }, in_app_time, /*suppress_session_first_ad=*/false,
      level);
  DebugUtility::Log(kTag, Format("结算插屏调用返回：level={0}, adId={1}, adShowing={2}", level, placement,
                                 ads.m_IsShowing));
  return AsTask(closed);
}

// The interstitial stays last.
constexpr Settlement kSettlements[] = {
    ShowEndInterstitial,
};

}  // namespace

std::shared_ptr<CurrentLevelData> SaveWonLevel(LevelPage& page) {
  Win win{page, page.analytics.Stats(), page.LevelOneBased(), page.analytics.ElapsedSeconds(), nullptr};
  // The level passed and its rewards are saved as one, so that no kill can keep the one without the other.
  const SaveTogether together;
  for (const ResultStep& step : kResultSteps) {
    if (step.levels == For::AnyLevel || page.IsMainLine()) Guarded([&] { step.run(win); });
  }
  return win.record;
}

std::span<const Settlement> Settlements() { return kSettlements; }

}  // namespace purlwick
