// The lists of every flow that others join, each written once in the order its rows run, and beside them the
// answers each screen asks of the features, filled in one place; a hook left out keeps the default its
// declaration gives. A row is a function of the screen or feature that owns it: a feature's are declared in
// `boot/features/<name>.h`, but for the rows that come from its own views (home's child nodes and
// entrances, the missions entrance's first-unlock guide, the cup's chip in the HUD), which the feature's
// `ui/` headers declare; both are included below. The flow runs each list as it stands.
//
// A list is not the whole of a flow's order. The flow's own steps come before, between and after its lists
// (the win's stops before its result steps, the win screen's course from its opening to the chest bar, home's
// finding of its entrances and making of its child nodes between `checking` and `opened`, and of its avatar
// button and download overlays between `opened` and `ready`). A row that queues a popup task only queues it:
// the popup queue shows the queued tasks by their priorities (`player/task_names.h`, lowest first), so what
// the player sees follows the priorities, which the comment beside such a list gives, and the list's order
// decides only between equal ones and what each row knows of the rows before it. `boot/flow_tasks.txt` says
// which tasks each such row queues and along which calls; `docs.task_priorities` holds the comments to it,
// and the driver holds each comment to what the rows of its list are seen to queue (`drive/list_tasks.h`).
#include "boot/flows.h"

#include "boot/features/activities.h"
#include "boot/features/collect.h"
#include "boot/features/cup.h"
#include "boot/features/journey.h"
#include "boot/features/missions.h"
#include "boot/features/race.h"
#include "boot/features/rating_prompt.h"
#include "boot/features/shop.h"
#include "boot/features/uninstall_retention.h"
#include "features/activities/ui/activity_entrances.h"
#include "features/events/collect/ui/collect_entrance.h"
#include "features/events/cup/ui/cup_home.h"
#include "features/events/race/ui/race_home.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/journey/ui/journey_entrance.h"
#include "features/missions/ui/missions_entrance.h"
#include "features/shop/ui/shop_entrances.h"
#include "framework/core/logic_manager.h"
#include "home/level_progress.h"
#include "home/popups/att_guide.h"
#include "home/rewards/reward_float.h"
#include "home/rewards/rewards_logic.h"
#include "home/screen/home_popup_chain.h"
#include "home/screen/home_rows.h"
#include "player/panel_names.h"
#include "puzzle/hud/event_widgets.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/page/page_hooks.h"
#include "screens/next_level_bubble/level_hint_logic.h"
#include "settlement/level_complete_logic.h"
#include "settlement/start/entry_tasks.h"
#include "settlement/start/streak_tips_logic.h"
#include "settlement/win/win_screen_rows.h"
#include "settlement/win_result_steps.h"

// Inside the features' namespace, so that a feature's row reads `collect::OnWin`.
namespace purlwick::features {
namespace {

using Page = PageResultSteps;
using Settlement = SettlementResultSteps;
using Entry = SettlementEntryTasks;
using Panels = UIStringConfig;
using enum WonLevels;
using enum WinPages;

// ---- Boot's own rows and answers

void QueueTrackingGuide() {
  if (auto* guide = LogicManager::Find<ATTGuideUILogic>()) guide->TryShowAttGuide();
}
void QueueTrackingGuideOnWinScreen(const WinScreenFacts&) { QueueTrackingGuide(); }
void QueueTrackingGuideOnJourneyWin(const JourneyCompleteFacts&) { QueueTrackingGuide(); }

// The bubble over the level button that tells what the next level holds.
void QueueNextLevelBubble(const WinScreenFacts& screen) {
  auto* hints = LogicManager::Find<LevelHintUILogic>();
  if (!hints || !screen.level_button) return;
  hints->EnqueueSettlementBubbleTask(&screen.screen, screen.level_button, screen.levels.completed,
                                     screen.levels.next, screen.level_button_shown);
}

bool HasWinScreen() { return LogicManager::Find<LevelCompleteUILogic>() != nullptr; }

void OpenWinScreen(std::shared_ptr<CurrentLevelData> record) {
  if (auto* win = LogicManager::Find<LevelCompleteUILogic>()) win->OpenUI(std::move(record));
}

int WinTextId() {
  const auto* win = LogicManager::Find<LevelCompleteUILogic>();
  return win ? win->GetWinTextId() : 0;
}

void PlayMainLineEntryPresentation(GameUIPanelBase& hud, bool start_tips_shown) {
  if (auto* streak = LogicManager::Find<StreakTipsUILogic>())
    streak->PlayMainLineEntryPresentation(&hud, start_tips_shown);
}

// The board is dealt and its entry popups queued.
void StartGameplay(bool fresh) {
  missions::OnGameplayStarted(fresh);
  race::StartIfArmed();
}

bool CanFloatRewards() { return LogicManager::Find<RewardsUILogic>() != nullptr; }

void FloatReward(const PageRewardFloat& reward) {
  RewardFloatAnimationConfig config;
  config.StartPos = reward.start_world;
  config.StartScale = config.EndScale = reward.scale;
  config.Delay = reward.delay;
  RewardsUILogic::FlyReward(reward.item_id, reward.count, std::move(config));
}

// ---- A won level

WinRows Win() {
  return {
      // Who is told of a won level, inside one save, before anything is shown. The steps before
      // AdvanceSavedLevel see the player still at the level that was won; the rewards are paid after it.
      .result_steps =
          {
              // Of the win itself, first, though inside the same save.
              {MainLine, Page::RecordDifficultyResult},
              // The piggy bank's flag belongs to one win.
              {Any, shop::ClearPiggyBankWin},
              {Any, Page::RefreshRemoteState},
              {Any, Settlement::CountForStreakTips},
              {Any, Page::CountForGrowthEvents},
              {Any, missions::RecordAchievements},
              // What the win screen is told of the level, which tells the missions last.
              {MainLine, Page::RecordRestartHistory},
              {Any, Settlement::DescribeLevelToSettlement},
              {Any, missions::ReportWinToMissions},
              // These two read the journey's level as it was before the win, which the HUD then moves on.
              {Any, cup::NoteCrownBeforeWin},
              {Any, shop::CountPiggyBankJourneyWin},
              {Any, journey::CompleteOnHud},
              {Any, Page::ReportGameEnd},
              {Any, collect::ReportCollectAll},
              {Any, journey::CheckActive},
              // The saved level moves on.
              {MainLine, Page::ClearSavedBoard},
              {MainLine, Page::AdvanceSavedLevel},
              {MainLine, shop::CountPiggyBankWin},
              {MainLine, Page::SyncReplaceMap},
              // A cycle that the win unlocks is ready at this settlement.
              {MainLine, journey::RefreshCycles},
              {MainLine, Page::TagExperimentsReached},
              {MainLine, Settlement::PayRewards},
              {Any, cup::CountCatsEaten},
              {Any, Settlement::ResetRewardBubble},
              {Any, Page::CompleteCollectLevelTimer},
              {Any, collect::OnWin},
              {Any, activities::StreakOnWin},
              {Any, shop::SavePinataLevelData},
              // Once the other events have counted the win.
              {Any, race::OnWin},
              {MainLine, Page::ReportLevelComplete},
          },
      // Once the board is at rest: the next level's pinata placement has been settled, before the first
      // levels bring that level in.
      .before_next_level = {shop::WaitPinataPlacement},
      // Between the board at rest and the win screen, each awaited to its end.
      .settlements =
          {
              cup::RankUpSettlement,
              shop::PiggyBankSettlement,
              activities::StreakSettlement,
              race::RaceSettlement,
              shop::PinataSettlement,
          },
      // The level's interstitial when it comes at the win, right before the win screen; a journey level hides
      // its board and banner before it, then opens its win panel.
      .end_interstitial = Settlement::ShowEndInterstitial,
  };
}

// ---- A level's entry

LevelEntryRows LevelEntry() {
  return {
      // Each row queues its popups, and the queue shows them by priority, lowest first, not in the order
      // here: the cup's league tips and help (`TASK_FENNOW_CUP_HELP_GUIDE` 15), the obstacle's introduction
      // (`TASK_PURLWICK_OBSTACLE_DIALOG` 16) and the boosters', two apart for each new booster, each dialog
      // from `TASK_PURLWICK_UNLOCK_DIALOG` 17 up with its guide three after it, one past
      // `TASK_PURLWICK_UNLOCK_GUIDE` 19 (the first guide at twenty), the journey tip (`TASK_JOURNEY_TIP` 18),
      // the chips' timed-level tip (`TASK_COLLECT_TIME_TIPS` 26) and first guide (`TASK_COLLECT_GUIDE_TIP`
      // 27), the pinata's (`TASK_PINATA_GUIDE_TIP` 28), the streak's (`TASK_STREAK_TIPS` 44), the start tips
      // (`TASK_GAME_ENTER_TOUGHSTART` 500, `TASK_GAME_ENTER_PLAY_OPEN_DLG` 505). The order here is what each
      // row knows: the rows before the start tips tell them whether an introduction or a guide of theirs is
      // due, which the start tips give way to. The page queues its own tasks after the last row: the booster
      // guides' start (`TASK_PURLWICK_TOOLS_GUIDE` 31), the no-timer prompt (`TASK_LEVEL5_NO_TIMER_FENNOW`
      // 1000) and the dead-board check (`TASK_DEAD_GAME` 1002).
      .tasks =
          {
              Entry::CloseIntroductions,
              cup::QueueLeagueTipsAndHelp,
              Entry::QueueBoosterIntroduction,
              Entry::QueueObstacleIntroduction,
              // The chips' first guide, unless an introduction was queued, and a timed level's tip.
              collect::QueueLevelEntryTips,
              shop::QueuePinataGuideTip,
              Entry::QueueStartTips,
              journey::QueueTimeTip,
              Entry::QueueStreakTips,
          },
      .dropped = {Entry::ReleaseStartTips},
  };
}

// What the level page asks of the screens above it and of the features that put content into its boards.
PageHooks LevelPage() {
  return {
      .has_win_screen = HasWinScreen,
      .open_win_screen = OpenWinScreen,
      .win_text_id = WinTextId,
      .main_line_entry_presentation = PlayMainLineEntryPresentation,
      .can_float_rewards = CanFloatRewards,
      .float_reward = FloatReward,
      .collect_initialize_level = collect::InitializeLevel,
      .collect_try_add_consumed = collect::TryAddConsumed,
      .collect_play_fly = collect::PlayFly,
      .collect_forget_last_settlement = collect::ForgetLastSettlement,
      .prepare_board = shop::PreparePinata,
      .cup_prepare_board = cup::PrepareBoard,
      .page_created = activities::OnPageCreated,
      .gameplay_started = StartGameplay,
      .journey_level_file = journey::LevelFile,
      .journey_level = journey::PlayLevel,
      .journey_holds_back_bonus = journey::HoldsBackBonus,
      .journey_waits_for_tip = journey::WaitsForTip,
      .journey_halfway_shown = journey::HalfwayShown,
      .journey_mark_halfway_shown = journey::MarkHalfwayShown,
      .journey_restarted = journey::Restarted,
      .open_journey_win = journey::OpenWin,
  };
}

// The level HUD's event widgets, each made on its nodes by the feature that owns it.
HudEventWidgets LevelHud() {
  return {
      .collect_bar = collect::MakeChipBar,
      .cup_chip = MakeFennowCupChip,
      .pinata_basket = shop::MakePinataBasket,
      .journey_timer = journey::MakeTimer,
  };
}

// ---- The win screen of a main-line level

SettlementPopupRows WinScreen() {
  return {
      // As it opens: what this win earned, beside the coins.
      .opened = {collect::ShowEarnedChips, cup::ShowEarnedCats},
      // As the win screen's content shows, before its clip.
      .preparing = {activities::StartOnWinScreen},
      // Then the first that is due decides where the level button leads.
      .detours = {missions::UnlockContinue()},
      // Still before the clip, on either page.
      .on_result = {missions::RefreshWinScreenItem},
      // Then one after another, before the chest bar fills: the level-ups (`TASK_ACHIEVEMENT` -50, whose
      // task runs the queue at once), the chips counting up in the top bar, and the rating prompt, which only
      // queues its task (`TASK_RATEUS` 1), shown with those below.
      .before_settlement =
          {
              missions::LevelUpsOnWinScreen,
              collect::SettleRewards,
              rating_prompt::QueueOnWinScreen,
          },
      // Once the bar has filled, queued in this order; the queue shows their tasks by priority, lowest
      // first: the journey's period end (`TASK_JOURNEY_ENDED` -49) and welcome (`TASK_JOURNEY_WELCOME` -48),
      // the cup's result (`TASK_FENNOW_CUP_GUIDE` -41), welcome (`TASK_FENNOW_CUP_WELCOME` -40) and league
      // tips (`TASK_FENNOW_CUP_LEAGUE_TIPS` -39), the race's welcome (`TASK_FENNOW_FLIGHT_WELCOME` -37), the
      // rating prompt queued before the bar (`TASK_RATEUS` 1), the activities' guides (the colour
      // collection's `TASK_COLLECTCOLORGUIDE` 25 and `TASK_COLLECTCOLOR` 30, the daily gift's
      // `TASK_DAILY_GIFT` 40, the lucky spin's `TASK_LUCKY_SPIN` 90), the collect event's welcome
      // (`TASK_COLLECT_WELCOME_GUIDE` 103), the tracking guide (`TASK_COMPLETE_ATT_GUIDE` 600). On the
      // alternative page the piggy bank's welcome (`TASK_PIGGY_BANK_WELCOME` -99) comes first, the cup asks
      // for no league tips, and its level button, the result task (`TASK_SHOW_COMPLETE_RESULT` 100), comes
      // before the collect event's welcome. The cup and the race open at their level as they queue.
      .popups =
          {
              {Both, activities::QueueGuidesOnWinScreen},
              {Both, journey::QueuePeriodEndOnWinScreen},
              {AlternativeOnly, shop::QueuePiggyBankWelcomeOnWinScreen},
              {Both, collect::QueueWinScreenWelcome},
              {MainOnly, cup::QueueRewardOnWinScreen},
              {AlternativeOnly, cup::QueueRewardOnAlternativePage},
              {Both, race::QueueWelcomeOnWinScreen},
              {Both, QueueTrackingGuideOnWinScreen},
          },
      // Beside the level button, queued once it has shown (on the alternative page with its result task,
      // which comes first); the queue shows them by priority, lowest first: the next level's bubble
      // (`TASK_LEVEL_HINT_SETTLEMENT` 549), the missions' tip (`TASK_DAILY_MISSION_SETTLEMENT_TIP` 550) and
      // the race's standings strip (`TASK_FENNOW_FLIGHT_SETTLEMENT_TIP` 551).
      .tips =
          {
              QueueNextLevelBubble,
              missions::QueueTip,
              race::QueueStandingsTip,
          },
      // As it closes.
      .leaving = {race::HideTip},
      // The level button waits while any of these is open or opening, beside the queue: the rating prompt,
      // the feedback form that fewer than five stars open, and the unlock notices. Opening counts because the
      // rating prompt closes, ending its task, as the form it asked for still loads.
      .holding_panels =
          {
              Panels::RATE_US,
              Panels::FEEDBACK_UI,
              Panels::ITEM_UNLOCKED_UI,
              Panels::OBSTACLE_UI,
          },
      .is_pinata_level = shop::IsMainLinePinataLevel,
      // The collect event lets go of the win it settled for the screen.
      .closing = collect::ForgetLastSettlement,
  };
}

// ---- The journey's win panel

JourneyCompleteRows JourneyWinPanel() {
  return {
      // One after another before the chest bar fills: the level-ups (`TASK_ACHIEVEMENT` -50, whose task
      // runs the queue at once), then the chips.
      .before_settlement =
          {
              missions::LevelUpsOnJourneyWin,
              collect::SettleJourneyRewards,
          },
      // Queued in this order once the chests and papers are done, the panel's own result with them; the queue
      // shows them by priority, lowest first: the journey's period end (`TASK_JOURNEY_ENDED` -49) and welcome
      // (`TASK_JOURNEY_WELCOME` -48), the cup's result (`TASK_FENNOW_CUP_GUIDE` -41), welcome
      // (`TASK_FENNOW_CUP_WELCOME` -40) and league tips (`TASK_FENNOW_CUP_LEAGUE_TIPS` -39), the race's
      // welcome (`TASK_FENNOW_FLIGHT_WELCOME` -37), the rating prompt (`TASK_RATEUS` 1), the colour
      // collection's guides (`TASK_COLLECTCOLORGUIDE` 25 and `TASK_COLLECTCOLOR` 30), the result, which
      // brings Continue up (`TASK_SHOW_COMPLETE_RESULT` 100), the collect event's welcome
      // (`TASK_COLLECT_WELCOME_GUIDE` 103), the race's strip (`TASK_FENNOW_FLIGHT_SETTLEMENT_TIP` 551), the
      // tracking guide (`TASK_COMPLETE_ATT_GUIDE` 600). The activities' row asks the daily gift and the
      // lucky spin too, which open by themselves only on the win screen, so not here.
      .tasks =
          {
              rating_prompt::QueueOnJourneyWin,
              activities::QueueGuidesOnJourneyWin,
              journey::QueueResultOnJourneyWin,
              QueueTrackingGuideOnJourneyWin,
              journey::QueuePeriodEndOnJourneyWin,
              collect::QueueJourneyWinWelcome,
              cup::CheckActiveOnJourneyWin,
              race::CheckActiveOnJourneyWin,
              race::QueueJourneyWinStrip,
          },
      .collect_item = collect::EarnedChips,
      .is_pinata_level = shop::IsJourneyPinataLevel,
      .leaving = {race::HideJourneyWinStrip},
  };
}

// ---- Home

HomeRows Home() {
  return {
      // The greetings, in the order the features are asked; the queue shows them by priority, lowest first,
      // with home's own and those queued before them: the age survey, which home offers itself (`TASK_AGEGET`
      // -101), the retention gift's greeting (`TASK_UNINSTALLRETENTION_GUIDE` -100, queued as home opened),
      // the piggy bank's welcome (`TASK_PIGGY_BANK_WELCOME` -99), the win streak's offer to keep a broken
      // streak (`TASK_DAILY_STREAK_DISCONNECT_TIP2` -51, queued by its entrance object), the achievements
      // (`TASK_ACHIEVEMENT` -50), the journey's period end (`TASK_JOURNEY_ENDED` -49), welcome
      // (`TASK_JOURNEY_WELCOME` -48) and guide (`TASK_JOURNEY_HOME_GUIDE` -47), the cup's result
      // (`TASK_FENNOW_CUP_GUIDE` -41), welcome (`TASK_FENNOW_CUP_WELCOME` -40) and league tips
      // (`TASK_FENNOW_CUP_LEAGUE_TIPS` -39), the race's settlement (`TASK_FENNOW_FLIGHT_SETTLEMENT` -38) and
      // welcome (`TASK_FENNOW_FLIGHT_WELCOME` -37), the colour collection's guides
      // (`TASK_COLLECTCOLORGUIDE` 25 and `TASK_COLLECTCOLOR` 30), the collect event's welcome
      // (`TASK_COLLECT_WELCOME_GUIDE` 103), the story paper (`TASK_JOURNEY_PENDING_PAPER` 104), the offers
      // (`TASK_MOVES_ADS_GUIDE` 502, queued by its entrance object, and `TASK_IAP_BUNDLE_3_IN_1` 503), the
      // missions' guides (`TASK_DAILY_MISSION_UNLOCK_GUIDE` 504, `TASK_DAILY_MISSION_ENTRANCE_GUIDE` 506) and
      // the level hint (`TASK_LEVEL_HINT_HOME` 507). The activities' row asks the daily gift and the lucky
      // spin too, which open by themselves only on the win screen, so not here.
      .popups =
          {
              activities::QueueGuidesOnHome,
              missions::QueueAchievementsOnHome,
              journey::QueuePeriodEndOnHome,
              collect::QueueHomeWelcome,
              journey::QueueStoryPaper,
              shop::QueuePiggyBankWelcomeOnHome,
              cup::QueueNextPeriod,
              race::QueueSettlementAndWelcome,
              shop::QueueBundleOffer,
              MissionsEntrance::QueueFirstUnlockGuide,
              HomePopupChain::EnqueueLevelHint,
          },
      // As each home panel opens, before it looks up its nodes.
      .checking =
          {
              cup::CheckActiveOnHome,
              race::CheckActiveOnHome,
              journey::CheckActiveOnHome,
          },
      // As each home panel opens, after its child nodes: the retention gift's greeting
      // (`TASK_UNINSTALLRETENTION_GUIDE` -100, shown in its place among home's popups above), and the cup's
      // entrance. Home makes its avatar button after these rows, where it would come between the greeting and
      // the cup's: it reads none of them, nor they it.
      .opened =
          {
              uninstall_retention::QueueGreeting,
              cup::ShowEntranceOnHome,
          },
      // Once its entrances and their download overlays are made, before their first refresh: the timed
      // activities that may start by now do.
      .ready = {activities::StartOnHome},
      // The race's node, at a refresh that finds its round ended while home is idle with nothing queued,
      // queues the round's settlement (`TASK_FENNOW_FLIGHT_SETTLEMENT` -38) and runs the queue.
      .child_nodes =
          {
              MakeChildNode<LevelProgress>,
              MakeChildNode<FennowFlightEntrance>,
              MakeChildNode<PiggyBankEntrance>,
          },
      // Refreshed in this order, each when home opens, once a second and after a new day. The entrance
      // objects are made in their order here as home looks up its nodes, one of each for each home panel,
      // and go with it: what one remembers of its node holds for that panel alone. The win streak's and the
      // no-ads offer's queue their greetings as they are made (given above, with home's popups); the cup's
      // row, at a refresh while home is idle with nothing queued, queues an ended list's result
      // (`TASK_FENNOW_CUP_GUIDE` -41), the league tips (`TASK_FENNOW_CUP_LEAGUE_TIPS` -39) and the next
      // welcome (`TASK_FENNOW_CUP_WELCOME` -40), and runs the queue.
      .entrances =
          {
              activity_entrances::LuckySpin(),
              activity_entrances::DailyGift(),
              MissionsEntrance::Row(),
              MakeEntrance<DailyRewardEntrance>(),
              // The bar under the top bar, which decides for itself whether it shows.
              MakeEntrance<CollectEntrance>(),
              // Made between the collect bar and the three-in-one offer; it keeps itself current, so its
              // place among the refreshed rows does not matter.
              MakeEntrance<MoveADSEntrance>(),
              MakeEntrance<DailyStreakEntrance>(),
              MakeEntrance<IapBundle3In1Entrance>(),
              FennowCupEntrance::Row(),
              MakeEntrance<JourneyEntrance>(),
          },
      .open_shop = shop::OpenShop,
      .is_pinata_level = shop::IsMainLinePinataLevel,
      .enter_journey_level = journey::EnterLevel,
      .covers_home = journey::CoversHome,
  };
}

}  // namespace
}  // namespace purlwick::features

namespace purlwick {

void FillFlows() {
  WinRows::Current() = features::Win();
  LevelEntryRows::Current() = features::LevelEntry();
  PageHooks::Current() = features::LevelPage();
  HudEventWidgets::Current() = features::LevelHud();
  SettlementPopupRows::Current() = features::WinScreen();
  JourneyCompleteRows::Current() = features::JourneyWinPanel();
  HomeRows::Current() = features::Home();
}

void EmptyFlows() {
  WinRows::Current() = {};
  LevelEntryRows::Current() = {};
  PageHooks::Current() = {};
  HudEventWidgets::Current() = {};
  SettlementPopupRows::Current() = {};
  JourneyCompleteRows::Current() = {};
  HomeRows::Current() = {};
}

}  // namespace purlwick
