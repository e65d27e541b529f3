/*
 * Decides whether the rating prompt is due, queues it as a task and opens the popup at the task's
 * turn. CheckRateUs applies all the conditions when queuing, while CheckCondition repeats just the
 * level and the not-asked test, since both can change while the task waits. Both OpenUI forms
 * record the player as asked before showing anything, so the popup's outcome has no effect on that
 * record.
 */
#include "features/rating_prompt/ui/rate_us_logic.h"

#include "app/flow/base_game.h"
#include "app/flow/main_game_base.h"
#include "features/rating_prompt/ui/rate_us_view.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/sdk/zu_sdk.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

bool InLevelGame() {
  const MainGameBase* root = MainGameBase::InstanceOrNull();
  return root && root->GetPlayingGame() && root->GetPlayingGame()->IsLevelGame();
}

// The level record is saved before the win screen opens, so this is already the next level.
bool IsTheLevelAndNotAsked() {
  // The match is exact, not "at least": with the constant at 20, a player whose current level is
  // already 21 is not asked.
  const UserLevelDataModelManager& levels = UserLevelDataModelManager::Instance();
  return levels.GetLevelId() == ConfigHelper::GetConstTabValueByKey("rate", 0) && !levels.RatedUs();
}

}  // namespace

void RateUsUILogic::CheckRateUs() {
  if (!ZuSDK::IsNetworkOk() || !InLevelGame() || !IsTheLevelAndNotAsked()) return;
  m_TaskItemBase = std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_RATEUS, TaskNamePriorityConfig::TASK_RATEUS, CheckCondition,
      [this](const TaskItemPtr& task) { ExecuteAction(task); }, ExecuteFinish);
  TaskLinkManager::Instance().InsertTask(m_TaskItemBase);
}

bool RateUsUILogic::CheckCondition() { return IsTheLevelAndNotAsked(); }

void RateUsUILogic::OpenUI(TaskItemPtr task) {
  // Recorded first, so a popup that fails to load also uses up the one prompt.
  UserLevelDataModelManager::Instance().SetRatedUs();
  // The popup's deletion finishes the task; one that never came must not hold the queue.
  UGUIManager::Instance().ShowUI<RateUsUIView>(
      UIStringConfig::RATE_US, std::make_shared<RateUsData>(task), this,
      [task](RateUsUIView* view) {
        if (!view && task) task->SetAsFinish();
      },
      "come");
}

void RateUsUILogic::OpenUI() {
  UserLevelDataModelManager::Instance().SetRatedUs();
  // Opened outside the queue: the data carries no task, so nothing has to be finished when the
  // popup closes or fails to come.
  UGUIManager::Instance().ShowUI<RateUsUIView>(UIStringConfig::RATE_US, std::make_shared<UIDataBase>(),
                                               "come");
}

void RateUsUILogic::CloseUI() { UGUIManager::Instance().CloseUI(UIStringConfig::RATE_US, "out"); }

}  // namespace purlwick
