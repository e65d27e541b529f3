/*
 * Keeps the saved level and time that hold the guide back, and puts its placeholder task into the
 * shared queue.
 */
#include "home/popups/att_guide.h"

#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "player/task_names.h"

namespace purlwick {

void ATTGuideDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  // Zero marks a save that was never set up; a level stored later survives restarts.
  if (m_Data->nextShowLevel != 0) return;
  m_Data->nextShowLevel = FirstShowLevel;
  SaveData();
}

void ATTGuideDataManager::SetNextShowLevelAndTime(int level) {
  m_Data->nextShowLevel = level;
  m_Data->nextShowTime = TimeUtility::LocalTimeStamp() + ShowIntervalSeconds;
  SaveData();
}

bool ATTGuideDataManager::CanShowAttGuide(int level) const {
  // With the first start's values, 50 and 0, level 49 fails and level 50 passes.
  return level >= m_Data->nextShowLevel && m_Data->nextShowTime < TimeUtility::LocalTimeStamp();
}

void ATTGuideUILogic::TryShowAttGuide() {
  m_TaskItemBase = std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_COMPLETE_ATT_GUIDE, TaskNamePriorityConfig::TASK_COMPLETE_ATT_GUIDE,
      [] { return CanShowAttGuide(); }, [](const TaskItemPtr& task) { task->SetAsFinish(); },
      [](const TaskItemPtr&) {});
  TaskLinkManager::Instance().InsertTask(m_TaskItemBase);
}

}  // namespace purlwick
