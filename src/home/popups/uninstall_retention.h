// The greeting after a launcher shortcut: "Retention" gives two shrinkers, at most once every three days;
// "Feedback" opens the feedback form. The shortcut leaves a mark for this run, and the next home panel's
// task consumes it.
#pragma once

#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "player/data_manager.h"

namespace purlwick {

struct UninstallRetentionData : BaseData {
  // Unix seconds of the last gift.
  int64_t lastShowTime = 0;

  PURLWICK_FIELDS(UninstallRetentionData, lastShowTime)
};

class UninstallRetentionDataManager
    : public DataManagerSingleton<UninstallRetentionDataManager, UninstallRetentionData> {
 public:
  static constexpr int64_t CooldownSeconds = 259200;
  static constexpr int GiftItemId = 1013;
  static constexpr int GiftCount = 2;

  // At least three days since the last gift.
  bool IsTimeCdOk() const;
  void SetLastShowTime();

  const UninstallRetentionData& Data() const { return *m_Data; }

  // This run's marks, which are not saved. At most one is set.
  bool IsClickUninstallEnterGame = false;
  bool IsClickUninstallEnterGame2 = false;
};

class UninstallRetentionUILogic : public BaseLogic {
 public:
  void SetEnterGameFromUninstall();
  void SetEnterGameFromContactUs();
  static bool HasUninstallRetentionEnterFlag();

  // Queues "TaskUninstallRetentionGuide" for the home chain; each home panel does so once as it opens.
  void AddTaskItem() override;
  static bool CanShowUninstallRetentionTask();
  void TryShowUninstallRetentionTip(const TaskItemPtr& task);

 private:
  static void LogMarks();
};

}  // namespace purlwick
