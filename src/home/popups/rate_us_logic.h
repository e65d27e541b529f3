// Asks for a rating once per install, on the win screen before the level that the constant "rate" names.
// It is registered only while a level game runs.
#pragma once

#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

// Its task ends with the popup, however that closes.
using RateUsData = NormalTaskUIData;

class RateUsUILogic : public BaseLogic {
 public:
  // Queues the prompt if it is due. Does not start the queue.
  void CheckRateUs();
  static bool CheckCondition();

  // The player counts as asked from here on.
  void OpenUI(TaskItemPtr task);
  void OpenUI() override { OpenUI(nullptr); }
  void CloseUI() override;
};

}  // namespace purlwick
