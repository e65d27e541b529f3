// The timed activities and the daily rewards: the daily reward, the win streak and the daily challenge.

#include "boot/features/activities.h"

#include "boot/registry.h"
#include "features/activities/model/activity_hooks.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/daily_challenge_data.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "features/activities/ui/activity_entrances.h"
#include "features/activities/ui/daily_gift_view.h"
#include "features/activities/ui/daily_reward_view.h"
#include "features/activities/ui/daily_streak_view.h"
#include "features/activities/ui/lucky_spin_view.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "home/screen/home_logic.h"
#include "home/screen/home_rows.h"
#include "platform/hooks.h"
#include "player/panel_names.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/page_hooks.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick::features::activities {
namespace {

// The timed activities that may start by now do; their automatic popups join with their panels.
void StartActivities() {
  if (auto* activities = ActivityManager::InstanceOrNull()) activities->CheckEventStart();
}

// Each running activity queues its automatic popup, the queue shows it by its priority.
void QueueActivityGuides() {
  if (auto* activities = ActivityManager::InstanceOrNull()) {
    activities->CheckEventStart();
    activities->CheckGuide();
  }
}

void RefreshHomeEntrance(const char* node) {
  if (auto* home = LogicManager::Find<HomeUILogic>()) home->RefreshEntrance(node);
}

}  // namespace

void Register(GameRegistry& game) {
  PlatformHooks::Current().finished_daily_challenges = [] {
    const auto* challenges = DailyChallengeDataManager::InstanceOrNull();
    return challenges ? challenges->GetFinishedLevels() : 0;
  };

  game.AddPanel<LuckySpinUIView>(UIStringConfig::LUCKY_SPIN_UI, ELayers::NOTICE, "LuckySpin", "LuckySpin");
  game.AddPanel<DailyGiftUIView>(UIStringConfig::DAILY_GIFT_UI, ELayers::NOTICE, "DailyGift", "DailyGift");
  game.AddPanel<DailyRewardPopUI>(UIStringConfig::DAILY_REWARD, ELayers::NOTICE, "DailyReward",
                                  "DailyRewardUIView");
  game.AddPanel<DailyStreakUIView>(UIStringConfig::DAILY_STREAK, ELayers::NOTICE, "DailyStreak",
                                   "DailyStrake");
  game.AddPanel<DailyStreakDisconnectTip>(UIStringConfig::DAILY_STREAK_TIP, ELayers::NOTICE, "DailyStreak",
                                          "DailyStreakTip");
  game.AddPanel<DailyStreakDisconnectTip2>(UIStringConfig::DAILY_STREAK_TIP2, ELayers::NOTICE, "DailyStreak",
                                           "DailyStreakTip2");

  // The panels and the content gate keep their defaults, which the UI manager and the gate answer.
  ActivityHooks::Current() = {
      .refreshHomeDailyGift = [] { RefreshHomeEntrance(activity_entrances::DailyGiftNode); },
      .refreshHomeLuckySpin = [] { RefreshHomeEntrance(activity_entrances::LuckySpinNode); },
  };
  game.AddStopped([] { ActivityHooks::Current() = {}; });
}

// ---- Its rows

void StartOnWinScreen(const WinScreenFacts&) { StartActivities(); }
void StartOnHome(const HomeFacts&) { StartActivities(); }
void QueueGuidesOnWinScreen(const WinScreenFacts&) { QueueActivityGuides(); }
void QueueGuidesOnJourneyWin(const JourneyCompleteFacts&) { QueueActivityGuides(); }
void QueueGuidesOnHome(const HomeFacts&) { QueueActivityGuides(); }

// The win streak counts the day, and pays a chest day at once.
void StreakOnWin(WonLevel&) {
  if (auto* streak = LogicManager::Find<DailyStreakUILogic>()) streak->OnGameComplete();
}

// The streak panel after the first win of a day, which the win screen waits for.
Task<> StreakSettlement(WinSettlementFacts) {
  const CompletionSource<> closed;
  if (auto* streak = LogicManager::Find<DailyStreakUILogic>()) {
    streak->OpenUI(DailyStreakOpenSrc::Game, [closed] { closed.SetResult(); }, nullptr);
  } else {
    closed.SetResult();
  }
  return AsTask(closed);
}

// A level won after midnight counts for the day on which its page was made.
void OnPageCreated() {
  if (auto* streak = LogicManager::Find<DailyStreakUILogic>()) streak->OnGameStart();
}

}  // namespace purlwick::features::activities
