// The timed activities and the daily rewards: the daily reward, the win streak and the daily challenge.

#include "base/hook_answers.h"
#include "boot/registry.h"
#include "features/activities/model/activity_data.h"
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
#include "player/model_names.h"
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
  using Files = ModelStringConfig;
  // The activities' record after the age survey's; the daily rewards after the growth events' login.
  game.AddDataManager<ActivityDataManager>(650, Files::ACTIVITY_DATA);
  game.AddDataManager<DailyRewardDataManager>(910, Files::DAILY_REWARD);
  game.AddDataManager<DailyChallengeDataManager>(920, Files::DAILY_CHALLENGE);
  game.AddDataManager<DailyStreakDataManager>(930, Files::DAILY_STREAK);

  // After the push popup's; the daily challenge's after the race's.
  game.AddLogic<DailyRewardUILogic>(1200);
  game.AddLogic<DailyStreakUILogic>(1300);
  game.AddLogic<DailyChallengeUILogic>(1600);

  // As the win screen prepares its content, before its clip plays; and first as each home panel opens.
  SettlementPopupRows::Current().preparing.Add("StartActivities",
                                               [](const WinScreenFacts&) { StartActivities(); });
  HomeRows::Current().opened.Add("StartActivities", [](const HomeFacts&) { StartActivities(); });
  // On the journey's win panel, after the rating prompt and before the tracking guide, with their guides.
  JourneyCompleteRows::Current().tasks.Add("StartActivities", Before("TrackingGuide"),
                                           [](const JourneyCompleteFacts&) { QueueActivityGuides(); });

  Answer(PlatformHooks::Current().finished_daily_challenges, [] {
    const auto* challenges = DailyChallengeDataManager::InstanceOrNull();
    return challenges ? challenges->GetFinishedLevels() : 0;
  });

  // The win streak counts the day, and pays a chest day at once.
  WinRows::Current().result_steps.Add("DailyStreakOnWin", After("CollectOnWin"),
                                      {WonLevels::Any, [](WonLevel&) {
                                         if (auto* streak = LogicManager::Find<DailyStreakUILogic>())
                                           streak->OnGameComplete();
                                       }});
  // A level won after midnight counts for the day on which its page was made.
  Answer(PageHooks::Current().page_created, [] {
    if (auto* streak = LogicManager::Find<DailyStreakUILogic>()) streak->OnGameStart();
  });
  game.AddStopped([] { PageHooks::Current().page_created = PageHooks().page_created; });

  // ---- What the player meets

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

  // Between the board and the win screen, after the cup's climb and the piggy bank's and before the race's:
  // the streak panel after the first win of a day, which the win screen waits for.
  WinRows::Current().settlements.Add(
      "DailyStreakSettlement", After("PiggyBankSettlement"), [](WinSettlementFacts) -> Task<> {
        const CompletionSource<> closed;
        if (auto* streak = LogicManager::Find<DailyStreakUILogic>()) {
          streak->OpenUI(DailyStreakOpenSrc::Game, [closed] { closed.SetResult(); }, nullptr);
        } else {
          closed.SetResult();
        }
        return AsTask(closed);
      });
  // The win streak's button, and its offer to keep a broken streak, as each home panel opens.
  HomeRows::Current().opened.Add("DailyStreakOnHomeOpened", After("UninstallRetentionGreeting"),
                                 [](const HomeFacts&) { activity_entrances::OnHomeOpenedForDailyStreak(); });

  // The activities' guides come first in the win screen's chain and in home's.
  SettlementPopupRows::Current().popups.Add("ActivityGuides", First(),
                                            [](const WinScreenFacts&) { QueueActivityGuides(); });
  HomeRows::Current().popups.Add("ActivityGuides", First(), [](const HomeFacts&) { QueueActivityGuides(); });

  HomeRows::Current().entrances.Add("DailyReward", activity_entrances::DailyReward());
  HomeRows::Current().entrances.Add("LuckySpin", activity_entrances::LuckySpin());
  HomeRows::Current().entrances.Add("DailyGift", activity_entrances::DailyGift());
  HomeRows::Current().entrances.Add("DailyStreak", activity_entrances::DailyStreak());
  ActivityHooks& hooks = ActivityHooks::Current();
  Answer(hooks.refreshHomeLuckySpin, [] { RefreshHomeEntrance(activity_entrances::LuckySpinNode); });
  Answer(hooks.refreshHomeDailyGift, [] { RefreshHomeEntrance(activity_entrances::DailyGiftNode); });
  game.AddStopped([] {
    ActivityHooks::Current().refreshHomeLuckySpin = nullptr;
    ActivityHooks::Current().refreshHomeDailyGift = nullptr;
    activity_entrances::ForgetDailyStreakShown();
  });
}

}  // namespace purlwick::features::activities
