/*
 * Turns the pending achievement level-ups into one popup driven by a task. EnqueueTask queues a
 * task built from HasPendingAchievements and ShowPendingAchievements; the latter copies the
 * pending list, sorts it and hands it to the popup with two callbacks, one marking an item as
 * shown, the other finishing the task. OpenUI takes the same path with a task it does not queue.
 * The flag opening_ spans the time from the show request to completion or a failed open, and holds
 * OpenUI back meanwhile.
 */
#include "features/missions/ui/achievement_logic.h"

#include <algorithm>

#include "base/stable_sort.h"
#include "features/missions/model/achievement_data_manager.h"
#include "features/missions/ui/achievement_view.h"
#include "framework/tasks/task_item.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"

namespace purlwick {
namespace {

AchievementDataManager* Achievements() { return AchievementDataManager::BoundOrNull(); }

// Tolerates a null or expired task, and the check keeps a task that is already finished from being
// finished twice.
void FinishUnlessFinished(const std::shared_ptr<TaskItemBase>& task) {
  if (task && !task->CheckTaskFinish()) task->SetAsFinish();
}

}  // namespace

bool AchievementUILogic::HasPendingAchievements() {
  const AchievementDataManager* manager = Achievements();
  return manager && manager->IsUnlock() && manager->HasPendingLevelUps();
}

// False means nothing was queued and `on_completed` will not be called from here, so the caller
// has to carry on itself. A task already queued under the same name also gives false.
bool AchievementUILogic::EnqueueTask(std::function<void()> on_completed, Source source) {
  if (!TaskLinkManager::HasInstance() || !HasPendingAchievements()) return false;
  TaskLinkManager& queue = TaskLinkManager::Instance();
  if (queue.HasTask(TaskNameStringConfig::TASK_ACHIEVEMENT)) return false;
  TaskItemBase::Action finish;
  if (on_completed)
    finish = [done = std::move(on_completed)](const std::shared_ptr<TaskItemBase>&) { done(); };
  queue.InsertTask(std::make_shared<TaskItemBase>(
      Owner(this), TaskNameStringConfig::TASK_ACHIEVEMENT, TaskNamePriorityConfig::TASK_ACHIEVEMENT,
      &HasPendingAchievements,
      [this, source](const std::shared_ptr<TaskItemBase>& task) { ShowPendingAchievements(task, source); },
      std::move(finish)));
  return true;
}

void AchievementUILogic::EnqueueHomeTask() { EnqueueTask(nullptr, Source::SourceHomepageScr); }

void AchievementUILogic::RunBeforeSettlement(std::function<void()> on_completed) {
  // Passes a copy of the callback: if EnqueueTask refuses, the original is still there for the
  // direct call below, and the settlement goes ahead.
  if (HasPendingAchievements() && EnqueueTask(on_completed, Source::SourceGameEndScr)) {
    TaskLinkManager::Instance().StartTask();
    return;
  }
  if (on_completed) on_completed();
}

void AchievementUILogic::ShowPendingAchievements(std::shared_ptr<TaskItemBase> task, Source source) {
  AchievementDataManager* manager = Achievements();
  // A copy, because marking items as shown changes the pending queue while the popup still walks
  // its own list. A non-empty snapshot also implies a non-null manager, which the loop relies on.
  const std::vector<AchievementLevelUpData> snapshot =
      manager ? manager->GetPendingLevelUpsSnapshot() : std::vector<AchievementLevelUpData>{};
  if (snapshot.empty()) {
    FinishUnlessFinished(task);
    return;
  }
  auto data = std::make_shared<AchievementUIData>();
  for (size_t index = 0; index < snapshot.size(); ++index) {
    const AchievementLevelUpData& level_up = snapshot[index];
    data->Items.push_back({level_up.Clone(), manager->GetDisplayKeys(&level_up),
                           manager->GetDisplaySequence(level_up.Type), static_cast<int>(index)});
  }
  // Lower sequence first, then queue order: sequences 2, 1, 1 at indexes 0, 1, 2 are shown as 1,
  // 2, 0.
  StableSort(data->Items, [](const AchievementPresentationData& a, const AchievementPresentationData& b) {
    return a.DisplaySequence != b.DisplaySequence ? a.DisplaySequence < b.DisplaySequence
                                                  : a.OriginalIndex < b.OriginalIndex;
  });
  opening_ = true;
  data->Source = source;
  data->m_TaskItem = task;
  data->OnShown = [](const AchievementLevelUpData& shown) {
    if (AchievementDataManager* achievements = Achievements()) achievements->MarkLevelUpAsShown(&shown);
  };
  const std::weak_ptr<TaskItemBase> weak = task;
  data->OnCompleted = Bound(this, [this, weak] {
    opening_ = false;
    FinishUnlessFinished(weak.lock());
  });
  // A null panel means the popup did not open, so its OnCompleted cannot be counted on; the flag
  // and the task are released here instead.
  UGUIManager::Instance().ShowUI<UIPanelBase>(UIStringConfig::ACHIEVEMENT, data, this,
                                              [this, weak](UIPanelBase* panel) {
                                                if (panel) return;
                                                opening_ = false;
                                                FinishUnlessFinished(weak.lock());
                                              });
}

void AchievementUILogic::OpenUI() {
  if (opening_ || !UGUIManager::HasInstance() || !HasPendingAchievements()) return;
  if (UGUIManager::Instance().IsUIOpenOrOpening(UIStringConfig::ACHIEVEMENT)) return;
  // This task stays out of the queue; it only gives ShowPendingAchievements something to finish.
  auto task = std::make_shared<TaskItemBase>(Owner(this), TaskNameStringConfig::TASK_ACHIEVEMENT,
                                             TaskNamePriorityConfig::TASK_ACHIEVEMENT, nullptr, nullptr);
  ShowPendingAchievements(task, Source::SourceHomepageScr);
}

void AchievementUILogic::CloseUI() {
  if (UGUIManager::HasInstance()) UGUIManager::Instance().CloseUI(UIStringConfig::ACHIEVEMENT);
}

}  // namespace purlwick
