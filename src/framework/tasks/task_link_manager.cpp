#include "framework/tasks/task_link_manager.h"

#include <algorithm>

#include "base/guard.h"
#include "base/scheduler.h"
#include "framework/core/hooks.h"

namespace purlwick {

Signal<const TaskItemBase&>& TaskLinkManager::Inserted() {
  static auto& inserted = *new Signal<const TaskItemBase&>;
  return inserted;
}

int TaskLinkManager::InsertTask(TaskItemPtr task) {
  if (!task) return -1;
  task->SetTaskID(++last_id_);
  Inserted().Emit(*task);
  queue_.push_back(std::move(task));
  return last_id_;
}

void TaskLinkManager::StartTask() {
  if (running_ || queue_.empty()) return;
  std::ranges::sort(queue_, {}, [](const TaskItemPtr& task) {
    return std::pair(task->GetPriority(), task->CheckTaskID());
  });
  BlockInput();
  running_ = true;
  StartRoutine(run_, Run(run_));
}

bool TaskLinkManager::HasTask(std::string_view name) const {
  if (name.empty()) return false;
  const auto named = [&](const TaskItemPtr& task) { return task && task->Name() == name; };
  return named(current_) || std::ranges::any_of(queue_, named);
}

void TaskLinkManager::ResetQueue() {
  UnblockInput();
  last_id_ = 0;
  queue_.clear();
  cancelled_.clear();
}

void TaskLinkManager::StopAndResetQueue() {
  run_.Reset();
  running_ = false;
  if (const TaskItemPtr task = std::exchange(current_, nullptr)) {
    if (!task->CheckTaskFinish()) task->Cancel();
    task->OnDelete();
  }
  ResetQueue();
}

// Any callback may stop this run and even start the next, so `run` is looked at after each of them.
// A callback that fails costs only its own task.
Task<> TaskLinkManager::Run(Owner run) {
  bool skip_pause = false;
  while (!queue_.empty()) {
    const TaskItemPtr task = current_ = queue_.front();
    queue_.pop_front();

    // A task that its owner finished while it waited keeps that ending: asking or running it now would
    // mark it unfinished again, and the queue would wait for it for ever.
    const bool finished_early = task->CheckTaskFinish();
    bool wanted = false;
    bool cancel = !finished_early &&
                  (cancelled_.contains(task->Name()) || !Guarded([&] { wanted = task->CheckCondition(); }));
    if (!run) co_return;
    if (wanted) {
      BlockInput();
      if (!skip_pause && !task->SkipPreExecuteWait) co_await Delay(kPauseSeconds);
      cancel = !task->CheckTaskFinish() && !Guarded([&] { task->Execute(); });
      if (!run) co_return;
    }
    UnblockInput();
    if (cancel) {
      task->Cancel();
    } else if (!wanted && !finished_early) {
      task->Skip();
    }

    while (!task->CheckTaskFinish()) co_await NextFrame();
    skip_pause = task->SkipWaitBeforeNext;
    Guarded([&] { task->ExecuteFinish(); });
    if (!run) co_return;
    task->OnDelete();
  }
  current_ = nullptr;
  running_ = false;
  ResetQueue();
}

void TaskLinkManager::BlockInput() {
  if (blocker_request_ < 1)
    blocker_request_ = FrameworkHooks::Current().input_blocker.acquire(0, "TaskLinkManagerPreExecute");
}

void TaskLinkManager::UnblockInput() {
  if (blocker_request_ >= 1)
    FrameworkHooks::Current().input_blocker.release(std::exchange(blocker_request_, 0));
}

}  // namespace purlwick
