// Asks for a rating once per install, on the win screen before the level that the constant "rate" names,
// and only online. It decides and opens; the popup itself is RateUsUIView. The level game registers it for
// the length of a level game only, so callers find it with LogicManager::Find and skip it when absent.
#pragma once

#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

// Its task ends with the popup, however that closes.
using RateUsData = NormalTaskUIData;

class RateUsUILogic : public BaseLogic {
 public:
  // Queues "TASK_RATEUS" if the prompt is due. Does not start the queue.
  void CheckRateUs();
  // At the task's turn: still the level for it, and not asked yet.
  static bool CheckCondition();
  void ExecuteAction(const TaskItemPtr& task) { OpenUI(task); }
  static void ExecuteFinish(const TaskItemPtr&) {}

  // The player counts as asked from here on, whatever follows.
  void OpenUI(TaskItemPtr task);
  void OpenUI() override;
  void CloseUI() override;
};

}  // namespace purlwick
