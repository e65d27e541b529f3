// The pinata's feature logic. The level page reports each win to it, awaits its reward popup after a won
// pinata level and queues the in-level guide at each level start; everything about the schedule and the
// rewards it forwards to PinataDataManager.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/task.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ui_data.h"
#include "player/task_names.h"

namespace purlwick {

class TaskItemBase;

struct PinataGiftPackUIData : UIDataBase {
  // Called once, when the popup has finished closing.
  std::function<void()> OnClosed;

  // The popup takes the callback before its teardown drops it, and calls what it took.
  std::function<void()> TakeOnClosed() { return std::exchange(OnClosed, nullptr); }
  void OnDelete() override {
    OnClosed = nullptr;
    UIDataBase::OnDelete();
  }
};

// What the guide needs of the level in play, which boot plugs in from the level page and its HUD.
struct PinataGuideAccess {
  // A level page exists and its board shows a pinata the guide can point at.
  std::function<bool()> has_guide_target;
  // Shows the HUD's guide tip over the pinata; it marks the guide as shown and finishes the task when the
  // player closes it. False when there is no HUD or no tip panel to show it in.
  std::function<bool(const std::string& text, const std::shared_ptr<TaskItemBase>& task)> show_guide_tip;
};

class PinataUILogic : public BaseLogic {
 public:
  static constexpr int GuideTaskPriority = TaskNamePriorityConfig::TASK_PINATA_GUIDE_TIP;

  static PinataGuideAccess& Guide();

  void OpenUI() override;
  void CloseUI() override;

  // `pinata_collected` draws the rewards and grants the free one; the schedule is updated in any case.
  // The level page reports once the next level is saved. Only when the won level was not the pending one
  // does it ask ShouldCheckNextLevelPlacement, and when that answers true it loads the next board and
  // passes PinataController::CanPlacePinata of it; otherwise `next_can_place_pinata` is true.
  void OnLevelCompleted(bool pinata_collected, bool current_is_journey, int current_level_id,
                        bool next_is_journey, int next_level_id, bool next_is_element_unlock_level,
                        int next_level_difficulty, bool next_can_place_pinata);
  void SaveLevelRewards();
  // The popup's video paid out.
  void SaveAllLevelRewards();
  bool GetGuideFinish() const;
  void SetGuideFinish();
  void AddGuideTipTask();
  // Ends when the popup has closed, or at once when it could not open.
  Task<> OpenUIAsync();
};

}  // namespace purlwick
