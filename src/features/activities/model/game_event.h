// A timed activity: the kinds derive from GameEvent, which binds the activity to its saved item and
// carries its start and end conditions. ActivityManager makes them and owns them.
#pragma once

#include <memory>
#include <string>

#include "base/ref.h"
#include "features/activities/model/activity_data.h"

namespace purlwick {

class IEventCondition {
 public:
  virtual ~IEventCondition() = default;
  virtual bool IsSatisfied() const = 0;
};

// The player's level for the activities: the larger of the main-line level and the main stage, from 1.
struct ActivityProgressHelper {
  static int GetCurrentPlayableLevelOneBased();
};

// Holds while the main stage is beyond the level. Nothing makes one.
class CheckLevelCondition : public IEventCondition {
 public:
  explicit CheckLevelCondition(int level) : level_(level) {}
  bool IsSatisfied() const override;

 private:
  int level_;
};

// Holds from a moment of the local clock on (activity_clock::LocalClockSeconds).
class CheckTimeCondition : public IEventCondition {
 public:
  explicit CheckTimeCondition(int64_t local_clock_seconds) : time_stamp_(local_clock_seconds) {}
  bool IsSatisfied() const override;

 private:
  int64_t time_stamp_;
};

// Holds once the player's playable level reaches the unlock level.
class PlayableLevelCondition : public IEventCondition {
 public:
  explicit PlayableLevelCondition(int unlocked_level) : unlocked_level_(unlocked_level) {}
  bool IsSatisfied() const override;

 private:
  int unlocked_level_;
};

class NeverCondition : public IEventCondition {
 public:
  bool IsSatisfied() const override { return false; }
};

// A home button that an activity may ask to look again. Nothing binds one yet.
class ActBtnBase {
 public:
  virtual ~ActBtnBase() = default;
  virtual void CheckShow() {}
};

class GameEvent : public Tracked {
 public:
  // `item` is the saved item itself, inside ActivityDataManager's list.
  explicit GameEvent(ActivityDataItem& item) : item_(item) {}
  virtual ~GameEvent() = default;
  GameEvent(const GameEvent&) = delete;
  GameEvent& operator=(const GameEvent&) = delete;

  int Id() const { return item_.Id; }
  EventStatus Status() const { return item_.Status; }
  // Saves the activity record.
  void SetStatus(EventStatus status);
  bool IsLoop() const { return item_.IsLoop; }
  const ActivityDataItem& GetActivityData() const { return item_; }
  bool IsRunning() const { return Status() == EventStatus::Running; }

  // The once-a-second tick: the start and end checks, where the kind asks for them.
  void Update();
  // A Waiting activity whose condition holds starts.
  bool CheckStart();
  // A Running activity whose end condition holds ends; the kind chooses what follows.
  bool CheckEnd();
  // A started activity whose start condition fails again goes back.
  void CheckRunningStatus();
  // WaitClose while it still has something to give, else Closed.
  void Close(bool wait);
  bool CanRemove() const { return !IsLoop(); }

  ActBtnBase* actBtn() const { return act_btn_; }
  void SetBtn(ActBtnBase* button) { act_btn_ = button; }

  virtual void OnRunningUnlockLevelInvalid();
  virtual void EventStart();
  virtual void EventEnd();
  virtual void ResetActivity();
  // A new local day, before CROSS_DAY goes out.
  virtual void OnCrossDay();
  // May queue the activity's popups, without starting the queue.
  virtual void CheckGuide();
  virtual void OpenDlg();
  virtual std::string GetTextToString() { return {}; }
  // A day reset held back while the activity's popup is open.
  virtual bool HasDeferredCrossDayReset() const { return false; }

 protected:
  ActivityDataItem& item_;
  bool check_start_time_ = false;
  bool check_end_time_ = false;
  std::unique_ptr<IEventCondition> start_condition_;
  std::unique_ptr<IEventCondition> end_condition_;

 private:
  ActBtnBase* act_btn_ = nullptr;
};

}  // namespace purlwick
