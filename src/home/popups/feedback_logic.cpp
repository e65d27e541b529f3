/*
 * Opens the feedback form unless one is already open or opening, and hands the queue's task to it
 * inside the popup data; where no new form can take the task, it is finished here instead.
 */
#include "home/popups/feedback_logic.h"

#include "framework/ui/ugui_manager.h"
#include "home/popups/feedback_view.h"
#include "player/panel_names.h"

namespace purlwick {

void FeedbackUILogic::OpenTaskUI(TaskItemPtr task) {
  if (UGUIManager::Instance().IsUIOpenOrOpening(UIStringConfig::FEEDBACK_UI)) {
    // The form already up was given other data, so it will not end this task.
    if (task) task->SetAsFinish();
    return;
  }
  const auto data = std::make_shared<UIDataBase>();
  data->m_TaskItem = task;
  // A task must not wait on a form that never came.
  UGUIManager::Instance().ShowUI<FeedbackUIView>(
      UIStringConfig::FEEDBACK_UI, data, this,
      [task](FeedbackUIView* view) {
        if (!view && task) task->SetAsFinish();
      },
      "come");
}

void FeedbackUILogic::CloseUI() { UGUIManager::Instance().CloseUI(UIStringConfig::FEEDBACK_UI, "out"); }

}  // namespace purlwick
