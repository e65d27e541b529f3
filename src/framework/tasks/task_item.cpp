/*
 * Carries one queued step through its states and calls its callbacks only while the owner lives.
 * The queue asks the condition, executes, waits for FINISHED and then calls the finish callback.
 * Execute merely starts the action, which gets the task itself so that it can call SetAsFinish
 * later.
 */
#include "framework/tasks/task_item.h"

#include "base/debug_utility.h"

namespace purlwick {

TaskItemBase::TaskItemBase(Owner owner, std::string name, int priority, Condition condition, Action action,
                           Action finish)
    : owner_(owner),
      name_(std::move(name)),
      priority_(priority),
      condition_(std::move(condition)),
      action_(std::move(action)),
      finish_(std::move(finish)) {}

// Each callback is called through a copy, since it may stop the queue and so make the task forget it.

bool TaskItemBase::CheckCondition() {
  LogStep("task check condition:{0}-{1}");
  if (!condition_ || !owner_) return false;
  state_ = ETaskState::CHECKING;
  return Condition(condition_)();
}

void TaskItemBase::Execute() {
  LogStep("task execute:{0}-{1}");
  if (!owner_) return Skip();
  // With no action nobody would call SetAsFinish, so the task ends here and the queue does not
  // wait.
  if (!action_) return Finish(EFinishReason::NULLEXE);
  state_ = ETaskState::EXECUTING;
  const Action action = action_;
  action(shared_from_this());
}

void TaskItemBase::ExecuteFinish() {
  LogStep("task finish:{0}-{1}");
  if (const Action finish = finish_; finish && owner_) finish(shared_from_this());
}

void TaskItemBase::SetAsFinish() {
  Finish(EFinishReason::SUCCESS);
  DebugUtility::Log("TASK", Format("任务执行成功:{0}, {1}", name_, reason_));
}

void TaskItemBase::OnDelete() {
  // Callbacks may capture the task itself, and clearing them breaks that cycle. State and reason
  // stay readable.
  name_.clear();
  condition_ = nullptr;
  action_ = nullptr;
  finish_ = nullptr;
}

void TaskItemBase::Finish(EFinishReason reason) {
  state_ = ETaskState::FINISHED;
  reason_ = reason;
}

void TaskItemBase::LogStep(const char* pattern) const {
  DebugUtility::Log("TaskLinkManager", Format(pattern, name_, reason_));
}

}  // namespace purlwick
