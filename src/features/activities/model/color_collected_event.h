// The colour collection (activity 100003): a weekly event, Monday to Monday on the local clock. Cubes
// collected in play are counted here and banked into the ColorCube item by the popup chain; each stage of
// TbColorCollected that the bank pays for grants its reward. Its unlock level keeps it dormant.
#pragma once

#include "base/date_time.h"
#include "features/activities/model/game_event.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_item.h"

namespace purlwick {

struct ColorCollectedRewardData : Message {
  bool HasReward = false;
  int OldNum = 0;
  int NewNum = 0;
  int Stage = 0;
  int CollectNum = 0;
  TaskItemPtr TaskItem;
};

struct ColorCollectedGuideData : Message {
  int CollectNum = 0;
  TaskItemPtr TaskItem;
};

// Against the main stage: reached while a level is being played, passed otherwise.
class ColorCollectedStartCondition : public IEventCondition {
 public:
  explicit ColorCollectedStartCondition(int unlock_level) : UnlockLevel(unlock_level) {}
  bool IsSatisfied() const override;
  void SetIsEnterGame(bool entered) { is_enter_game_ = entered; }

  int UnlockLevel;

 private:
  bool is_enter_game_ = false;
};

class ColorCollectedEvent : public GameEvent {
 public:
  static constexpr int64_t WeeklyDurationSeconds = 604800;

  explicit ColorCollectedEvent(ActivityDataItem& item);

  bool IsOpen() const { return Status() == EventStatus::Running || Status() == EventStatus::WaitClose; }
  bool TryAddCollectedNum(int add_num);
  void SetEnterGame(bool entered);
  // Counted cubes to bank, a stage left, and enough with the held cubes to pay for it.
  bool HasReward() const;
  bool HasNoReward() const;
  void CreateEndCondition();
  // The Monday of the stored week (of now when none is stored), stored when it differs.
  int64_t EnsureWeeklyStartStamp();

  // The Monday 00:00 on or before a local time, and the same in local-clock seconds.
  static DateTime GetWeekStart(DateTime local);
  static int64_t GetWeekStartStamp(DateTime local);
  static int64_t GetCurrentStamp();
  static DateTime FromStoredStamp(int64_t stamp);

  void EventStart() override;
  void EventEnd() override;
  void CheckGuide() override;
  void OpenDlg() override { GameEvent::OpenDlg(); }
  std::string GetTextToString() override;

  // The popup tasks' callbacks. Each action finishes its task once it has sent its message.
  bool CheckNewGuide();
  void GuideColor(const TaskItemPtr& task);
  bool CheckCondition();
  void ExecuteAction(const TaskItemPtr& task) { DealReward(task); }
  void DealReward(const TaskItemPtr& task);
  void ExecuteFinish(const TaskItemPtr& task);

  const ColorCollectedRewardData& ColorReward() const { return color_reward_; }

 private:
  int StageCount() const;
  void CloseAndRestart();
  ColorCollectedStartCondition& StartCondition() const {
    return static_cast<ColorCollectedStartCondition&>(*start_condition_);
  }

  int64_t end_stamp_ = 0;
  ColorCollectedRewardData color_reward_;
};

}  // namespace purlwick
