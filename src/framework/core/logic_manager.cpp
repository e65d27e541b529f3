#include "framework/core/logic_manager.h"

#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "framework/tasks/task_link_manager.h"

namespace purlwick {

void LogicManager::Add(const std::type_info& type, std::shared_ptr<BaseLogic> logic) {
  logic->OnInit();
  logics_.TryAdd(type, std::move(logic));
}

BaseLogic* LogicManager::Get(const std::type_info& type) const {
  if (!initialised_)
    DebugUtility::LogWarning("LogicManager", "GetLogic skipped before OnInit: " + TypeName(type));
  return logics_.ValueOr(std::type_index(type)).get();
}

void LogicManager::Remove(const std::type_info& type) {
  const std::shared_ptr<BaseLogic> logic = logics_.ValueOr(std::type_index(type));
  if (!logic) return;
  logic->OnRemove();
  logics_.Erase(std::type_index(type));
  logic->Expire();
  After(this, 0, [logic] {});
}

void LogicManager::AddTaskLink() {
  TaskLinkManager::Instance().ResetQueue();
  for (const auto& logic : logics_.Values()) logic->AddTaskItem();
}

void LogicManager::OnRelease() {
  for (const auto& logic : logics_.Values()) logic->OnDelete();
  logics_.clear();
}

}  // namespace purlwick
