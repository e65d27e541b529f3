/*
 * Ends what a panel's data holds on to: references are dropped, after a derived class has finished
 * its own task.
 */
#include "framework/ui/ui_data.h"

#include "framework/tasks/task_item.h"

namespace purlwick {

void UIDataBase::OnDelete() {
  m_UIConfig.reset();
  m_TaskItem.reset();
  m_Action = nullptr;
}

void UIDataBase::InvokeAction() const {
  // Runs a copy, since closing the panel inside the action clears m_Action.
  if (const std::function<void()> action = m_Action) action();
}

void NormalTaskUIData::OnDelete() {
  if (m_TaskItemBase) m_TaskItemBase->SetAsFinish();
  UIDataBase::OnDelete();
}

}  // namespace purlwick
