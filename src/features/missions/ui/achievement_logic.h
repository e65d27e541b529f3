// The achievements' presentation: one popup task that shows the pending level-ups one at a time, on home as
// it builds its popup chain, and on a win screen before its settlement. Each level-up leaves the saved queue
// as it comes on screen; nothing is granted.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/logic_manager.h"
#include "platform/analytics/interface_events.h"

namespace purlwick {

class TaskItemBase;

class AchievementUILogic : public BaseLogic {
 public:
  using Source = analyze::DlgShow::SourceEnum;

  void OnInit() override { opening_ = false; }
  void OnRemove() override { opening_ = false; }
  void OnDelete() override {
    opening_ = false;
    BaseLogic::OnDelete();
  }
  void AddTaskItem() override { EnqueueHomeTask(); }
  void OpenUI() override;
  void CloseUI() override;

  void EnqueueHomeTask();
  // Runs `on_completed` once the level-ups have been shown, or at once when none is due here.
  void RunBeforeSettlement(std::function<void()> on_completed);
  static bool HasPendingAchievements();
  bool EnqueueTask(std::function<void()> on_completed, Source source);
  void ShowPendingAchievements(std::shared_ptr<TaskItemBase> task, Source source);

 private:
  bool opening_ = false;
};

}  // namespace purlwick
