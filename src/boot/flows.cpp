#include "boot/flows.h"

#include "features/journey/ui/journey_complete_rows.h"
#include "framework/core/logic_manager.h"
#include "home/level_progress.h"
#include "home/popups/att_guide.h"
#include "home/screen/home_popup_chain.h"
#include "home/screen/home_rows.h"
#include "player/panel_names.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "screens/next_level_bubble/level_hint_logic.h"
#include "settlement/start/entry_tasks.h"
#include "settlement/win/win_screen_rows.h"
#include "settlement/win_result_steps.h"

namespace purlwick {
namespace {

using Page = PageResultSteps;
using Settlement = SettlementResultSteps;
using enum WonLevels;

// Who is told of a won level, before anything is shown. The order is behaviour: steps before
// AdvanceSavedLevel see the player still at the level that was won, and the rewards are paid after it.
void FillWinSteps(WinRows& win) {
  win.result_steps.Add("RecordDifficultyResult", {MainLine, Page::RecordDifficultyResult});
  win.result_steps.Add("RefreshRemoteState", {Any, Page::RefreshRemoteState});
  win.result_steps.Add("CountForStreakTips", {Any, Settlement::CountForStreakTips});
  win.result_steps.Add("CountForGrowthEvents", {Any, Page::CountForGrowthEvents});
  win.result_steps.Add("RecordRestartHistory", {MainLine, Page::RecordRestartHistory});
  win.result_steps.Add("DescribeLevelToSettlement", {Any, Settlement::DescribeLevelToSettlement});
  win.result_steps.Add("ReportGameEnd", {Any, Page::ReportGameEnd});
  win.result_steps.Add("AdvanceSavedLevel", {MainLine, Page::AdvanceSavedLevel});
  win.result_steps.Add("TagExperimentsReached", {MainLine, Page::TagExperimentsReached});
  win.result_steps.Add("PayRewards", {MainLine, Settlement::PayRewards});
  win.result_steps.Add("ResetRewardBubble", {Any, Settlement::ResetRewardBubble});
  win.result_steps.Add("ReportLevelComplete", {MainLine, Page::ReportLevelComplete});

  // Between the board and the win screen. The interstitial stays last.
  win.settlements.Add("ShowEndInterstitial", Settlement::ShowEndInterstitial);
}

// A level's entry: the introductions come first, since the start tips give way to them.
void FillLevelEntry(LevelEntryRows& entry) {
  entry.tasks.Add("QueueBoosterIntroduction", SettlementEntryTasks::QueueBoosterIntroduction);
  entry.tasks.Add("QueueObstacleIntroduction", SettlementEntryTasks::QueueObstacleIntroduction);
  entry.tasks.Add("QueueStartTips", SettlementEntryTasks::QueueStartTips);
  entry.tasks.Add("QueueStreakTips", SettlementEntryTasks::QueueStreakTips);
  entry.dropped.Add("ReleaseStartTips", SettlementEntryTasks::ReleaseStartTips);
}

void FillWinScreen(SettlementPopupRows& screen) {
  screen.popups.Add("TrackingGuide", [](const WinScreenFacts&) {
    if (auto* guide = LogicManager::Find<ATTGuideUILogic>()) guide->TryShowAttGuide();
  });
  // The bubble over the level button that tells what the next level holds.
  screen.tips.Add("NextLevelBubble", [](const WinScreenFacts& screen) {
    auto* hints = LogicManager::Find<LevelHintUILogic>();
    if (!hints || !screen.level_button) return;
    hints->EnqueueSettlementBubbleTask(&screen.screen, screen.level_button, screen.levels.completed,
                                       screen.levels.next, screen.level_button_shown);
  });
  // The level button waits for the unlock notices; the rating prompt adds its own two panels.
  screen.holding_panels.Add(UIStringConfig::ITEM_UNLOCKED_UI, UIStringConfig::ITEM_UNLOCKED_UI);
  screen.holding_panels.Add(UIStringConfig::OBSTACLE_UI, UIStringConfig::OBSTACLE_UI);
}

// The journey's win panel: the tracking guide among the features' popup tasks.
void FillJourneyWinPanel(JourneyCompleteRows& panel) {
  panel.tasks.Add("TrackingGuide", [](const JourneyCompleteFacts&) {
    if (auto* guide = LogicManager::Find<ATTGuideUILogic>()) guide->TryShowAttGuide();
  });
}

void FillHome(HomeRows& home) {
  // Before the level hint come the features' popups: the timed activities' guides, achievements, the
  // journey's period end, welcome and entrance guide, the journey's story paper, the collect welcome, the
  // piggy bank, the cup, the race, the bundle offer and the missions' unlock guide. The order of every flow,
  // with the features' rows among these, is in tests/boot/flow_order.txt.
  home.popups.Add("LevelHint", HomePopupChain::EnqueueLevelHint);

  // When the panel opens, the features' tasks: the login reward ("StartActivities") before the
  // uninstall-retention greeting, and the win streak after it.

  // The race and the piggy bank add their entrances after the strip.
  home.child_nodes.Add("LevelProgress", [] { return std::make_unique<LevelProgress>(); });
}

}  // namespace

void FillFlows() {
  EmptyFlows();
  FillWinSteps(WinRows::Current());
  FillLevelEntry(LevelEntryRows::Current());
  FillWinScreen(SettlementPopupRows::Current());
  FillJourneyWinPanel(JourneyCompleteRows::Current());
  FillHome(HomeRows::Current());
}

void EmptyFlows() {
  WinRows::Current() = {};
  LevelEntryRows::Current() = {};
  SettlementPopupRows::Current() = {};
  JourneyCompleteRows::Current() = {};
  HomeRows::Current() = {};
}

}  // namespace purlwick
