// The greeting after a launcher shortcut: "Retention" gives two shrinkers, at most once every three days;
// "Feedback" opens the feedback form. The shortcut leaves a mark for this run, and the next home panel's
// task consumes it.
#pragma once

#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"

namespace purlwick {

class UninstallRetentionUILogic : public BaseLogic {
 public:
  void SetEnterGameFromUninstall();
  void SetEnterGameFromContactUs();
  static bool HasUninstallRetentionEnterFlag();

  // Queues "TaskUninstallRetentionGuide" for the home chain; each home panel does so once as it opens.
  void AddTaskItem() override;
  static bool CanShowUninstallRetentionTask();
  void TryShowUninstallRetentionTip(const TaskItemPtr& task);

 private:
  static void LogMarks();
};

}  // namespace purlwick
