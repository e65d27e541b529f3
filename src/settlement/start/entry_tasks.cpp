/*
 * Connects the introductions and the start tips to a level's entry. Each step looks up its logic
 * object and does nothing when there is none. The steps share facts through the entry: the two
 * introduction rows raise introductions_queued and the start tips read it, so they must run after
 * both.
 */
#include "settlement/start/entry_tasks.h"

#include "framework/core/logic_manager.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/game_ui_panel.h"
#include "settlement/introductions/booster_introduction.h"
#include "settlement/introductions/obstacle_introduction.h"
#include "settlement/start/start_tips_logic.h"
#include "settlement/start/streak_tips_logic.h"

namespace purlwick {

void SettlementEntryTasks::CloseIntroductions(LevelEntryFacts&) {
  if (auto* boosters = LogicManager::Find<ItemUnlockedUILogic>()) boosters->CloseUI();
  if (auto* obstacles = LogicManager::Find<ObstacleUILogic>()) obstacles->CloseUI();
}

void SettlementEntryTasks::QueueBoosterIntroduction(LevelEntryFacts& entry) {
  auto* boosters = LogicManager::Find<ItemUnlockedUILogic>();
  if (!boosters) return;
  // Or-ed in, so that a row which queues nothing does not erase what the other reported.
  entry.introductions_queued |= boosters->TryEnqueueTasksForLevel(
      PurlwickToolConfig::GetToolUnlockProgressLevelOneBased(), GameUIPanelBase::Current());
}

void SettlementEntryTasks::QueueObstacleIntroduction(LevelEntryFacts& entry) {
  auto* obstacles = LogicManager::Find<ObstacleUILogic>();
  if (!obstacles) return;
  entry.introductions_queued |= obstacles->TryEnqueueObstacleTasks(entry.runtime);
}

void SettlementEntryTasks::QueueStartTips(LevelEntryFacts& entry) {
  auto* tips = LogicManager::Find<StartTipsUILogic>();
  if (!entry.main_line || !tips) return;
  // The mark outlasts this entry: later entries to the same level are refused too.
  if (entry.introductions_queued || entry.other_guides_due)
    return tips->MarkBlockedByOtherGuides(entry.level);
  const bool difficult = entry.difficulty() != 0;
  const bool shows_text = tips->ShouldShowStartTips(difficult, entry.level, entry.restarted);
  // The banner can be due without the text, so either one is enough to go on, but start_tips_shown
  // reports the text alone.
  if (shows_text || tips->ShouldShowHardLevelAnime(entry.level, entry.restarted)) {
    tips->TryShowStartTips(GameUIPanelBase::Current(), difficult, entry.level, entry.restarted);
  }
  entry.start_tips_shown = shows_text;
}

void SettlementEntryTasks::QueueStreakTips(LevelEntryFacts& entry) {
  auto* streak = LogicManager::Find<StreakTipsUILogic>();
  if (streak && !entry.main_line) streak->EnqueueStreakEntryTask(GameUIPanelBase::Current());
}

void SettlementEntryTasks::ReleaseStartTips() {
  if (auto* start_tips = LogicManager::Find<StartTipsUILogic>()) start_tips->ReleasePresentations();
}

}  // namespace purlwick
