// One step of the popup queue. The queue, the logic that made it and the panel that it opens share it,
// so it is always made by std::make_shared.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/ref.h"

namespace purlwick {

enum class ETaskState { WAITING, CHECKING, EXECUTING, FINISHED };

enum class EFinishReason {
  NONE,
  SUCCESS,
  NULLEXE,  // It had no action.
  SKIP,     // Its condition said no.
  CANCEL,
};

class TaskItemBase : public std::enable_shared_from_this<TaskItemBase> {
 public:
  using Condition = std::function<bool()>;
  using Action = std::function<void(const std::shared_ptr<TaskItemBase>&)>;

  // A task without a condition is skipped. The action, or the panel that it opens, must see to it that
  // SetAsFinish is called. `finish` runs whatever the reason. Once the owner is gone, none of the three
  // is called and the task is skipped.
  TaskItemBase(Owner owner, std::string name, int priority, Condition condition, Action action,
               Action finish = nullptr);

  bool CheckCondition();
  void Execute();
  void ExecuteFinish();

  void SetAsFinish();
  void Skip() { Finish(EFinishReason::SKIP); }
  void Cancel() { Finish(EFinishReason::CANCEL); }
  // Forgets the name and the callbacks.
  void OnDelete();

  bool CheckTaskFinish() const { return state_ == ETaskState::FINISHED; }
  ETaskState State() const { return state_; }
  EFinishReason Reason() const { return reason_; }
  const std::string& Name() const { return name_; }
  // Lower runs earlier.
  int GetPriority() const { return priority_; }
  int CheckTaskID() const { return id_; }
  void SetTaskID(int id) { id_ = id; }

  // The task after this one, or this one, starts without the queue's pause.
  bool SkipWaitBeforeNext = false;
  bool SkipPreExecuteWait = false;

 private:
  void Finish(EFinishReason reason);
  void LogStep(const char* pattern) const;

  Owner owner_;
  std::string name_;
  int priority_;
  Condition condition_;
  Action action_;
  Action finish_;
  int id_ = 0;
  ETaskState state_ = ETaskState::WAITING;
  EFinishReason reason_ = EFinishReason::NONE;
};

using TaskItemPtr = std::shared_ptr<TaskItemBase>;

}  // namespace purlwick
