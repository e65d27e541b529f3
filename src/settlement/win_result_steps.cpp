/*
 * Turns a won level into what the settlement needs before its page opens. The steps share one
 * WonLevel: they count the win, describe how it was played, build and save the rewards and reset
 * the bubble. A step whose logic is not found does nothing. The interstitial works from
 * WinSettlementFacts instead and hands back a task to await.
 */
#include "settlement/win_result_steps.h"

#include "base/debug_utility.h"
#include "framework/core/logic_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "player/user_data_manager.h"
#include "puzzle/hud/bubble/bubble_logic.h"
#include "puzzle/page/flow/speed_up.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/page/tracking/attempt_stats.h"
#include "puzzle/page/tracking/start_counts.h"
#include "settlement/level_complete_logic.h"
#include "settlement/start/streak_tips_logic.h"

namespace purlwick {

void SettlementResultSteps::CountForStreakTips(WonLevel&) {
  if (auto* streak = LogicManager::Find<StreakTipsUILogic>()) streak->AccumulateCompletedLevel();
}

void SettlementResultSteps::DescribeLevelToSettlement(WonLevel& win) {
  CompleteLevelConfig counters{.UseMagCount = win.stats.magnets_used,
                               .UseClawCount = win.stats.claws_used,
                               .UseShrUsedCount = win.stats.shrinkers_used,
                               .UseLightCount = win.stats.lights_used,
                               .ElapsedSeconds = win.elapsed_seconds,
                               .TimeNoBooster = win.time_no_booster,
                               .TodayLevelCount = win.main_line ? AccumulateTodayCompletedLevelCount() : 1};
  // The level and the counters live in this function, so the pointer passed on is valid only
  // during the call.
  const std::optional<MvpLevelConfig> level = win.first_board();
  if (auto* settlement = LogicManager::Find<LevelCompleteUILogic>())
    settlement->OnGameComplete(level ? &*level : nullptr, counters);
}

void SettlementResultSteps::PayRewards(WonLevel& win) {
  auto* settlement = LogicManager::Find<LevelCompleteUILogic>();
  if (!settlement) return;
  // The record is kept in the win for whoever comes later, and the saved rewards are those of this
  // same record. Without the settlement logic, win.record stays as it was.
  win.record = settlement->BuildRecord(win.level, win.elapsed_seconds, win.stats.moves);
  settlement->SaveLevelRewards(*win.record);
}

void SettlementResultSteps::ResetRewardBubble(WonLevel&) {
  if (auto* bubble = LogicManager::Find<BubbleItemUILogic>()) bubble->OnLevelComplete();
}

// This is no coroutine: the ad is requested as soon as it is called, and only its closing is
// awaited.
Task<> SettlementResultSteps::ShowEndInterstitial(WinSettlementFacts facts) {
  const CompletionSource<> closed;
  if (!facts.interstitial_at_end) {
    // An already finished task lets the caller go straight on.
    closed.SetResult();
    return AsTask(closed);
  }
  constexpr char kTag[] = "[Interstitial RRR]";
  MvpGamePageController::SetGameplayBannerVisible(false);
  SettlementAnimSpeedUp::SuppressBoostForAd();

  ADManager& ads = ADManager::Instance();
  const char* placement = facts.main_line ? AdUnitIdConst::SUCCESS : AdUnitIdConst::DC_INTETSTITIAL_SUCCESS;
  const int level = facts.level;
  const auto in_app_time = static_cast<float>(UserDataManager::Instance().InAppAccumulatedTime());
  DebugUtility::Log(kTag, Format("结算插屏调用前：level={0}, adId={1}, elapsed={2}, settlementPos=True",
                                 level, placement, in_app_time));
  // The callback holds its own copy of the source because it may run after this function has
  // returned. The returned task completes only through it.
  ads.TryShowFullAd(
      placement, level, [closed] { closed.SetResult(); }, in_app_time, /*suppress_session_first_ad=*/false,
      level);
  DebugUtility::Log(kTag, Format("结算插屏调用返回：level={0}, adId={1}, adShowing={2}", level, placement,
                                 ads.m_IsShowing));
  return AsTask(closed);
}

}  // namespace purlwick
