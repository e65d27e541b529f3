// The feedback form. The text leaves the device as the analytics event "user_feedback_submit", with the
// player's level, and is kept nowhere. Settings and the rating popup open it without a task; the feedback
// shortcut opens it with the home queue's task, which ends as the form starts to close.
#pragma once

#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"

namespace purlwick {

class FeedbackUILogic : public BaseLogic {
 public:
  void OpenUI() override { OpenTaskUI(nullptr); }
  void OpenTaskUI(TaskItemPtr task);
  void CloseUI() override;
};

}  // namespace purlwick
