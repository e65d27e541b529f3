// The popup queue. Popups that must not overlap are inserted as tasks; starting the queue sorts them
// by priority and runs them one at a time, each after a short pause during which input is blocked.
#pragma once

#include <deque>
#include <set>
#include <string_view>

#include "base/signal.h"
#include "base/task.h"
#include "framework/core/singleton.h"
#include "framework/tasks/task_item.h"

namespace purlwick {

class TaskLinkManager : public Singleton<TaskLinkManager> {
 public:
  static constexpr double kPauseSeconds = 0.2;

  // Gives the task's id, counted from 1 since the last reset; -1 for null. Never starts the queue.
  // Tasks inserted during a run go last, whatever their priority.
  int InsertTask(TaskItemPtr task);
  // Does nothing during a run. Tasks that need no wait are finished before it returns.
  void StartTask();
  // Tasks of this name are cancelled when their turn comes, until the next reset.
  void CancelTask(std::string_view name) { cancelled_.emplace(name); }

  bool HasTask() const { return running_ || !queue_.empty(); }
  bool HasTask(std::string_view name) const;
  bool IsTaskRunning() const { return running_; }

  // Drops the waiting tasks without calling them. A run goes on until its current task has finished.
  void ResetQueue();
  // Also ends the run, and cancels its current task without the finish callback.
  void StopAndResetQueue();

  void OnRelease() override { StopAndResetQueue(); }

  // Told of each task as it is inserted, before the queue holds it: for the checks that hold the comments on
  // who queues what to what is queued.
  static Signal<const TaskItemBase&>& Inserted();

 private:
  Task<> Run(Owner run);
  void BlockInput();
  void UnblockInput();

  std::deque<TaskItemPtr> queue_;
  TaskItemPtr current_;
  std::set<std::string, std::less<>> cancelled_;
  int last_id_ = 0;
  int blocker_request_ = 0;
  bool running_ = false;
  Lifetime run_;
};

}  // namespace purlwick
