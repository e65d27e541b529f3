/*
 * Drives a timed activity through its saved status. Update starts a Waiting activity and ends a
 * Running one when their conditions hold, and the virtual hooks give each kind its own behaviour;
 * the base versions log, and two of them also put the activity back to Waiting.
 */
#include "features/activities/model/game_event.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "features/activities/model/activity_clock.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {

int ActivityProgressHelper::GetCurrentPlayableLevelOneBased() {
  const auto* levels = UserLevelDataModelManager::InstanceOrNull();
  const LevelData* record = levels ? levels->LevelData() : nullptr;
  if (!record) return 1;
  // A saved index of 4 is level 5; with a main stage of 3 the result is 5.
  return std::max(SavedLevelIndex(*record) + 1, std::max(levels->CurrentMainStageId(), 1));
}

bool CheckLevelCondition::IsSatisfied() const {
  const auto* levels = UserLevelDataModelManager::InstanceOrNull();
  return level_ < (levels ? levels->CurrentMainStageId() : 1);
}

bool CheckTimeCondition::IsSatisfied() const { return activity_clock::LocalClockSecondsNow() >= time_stamp_; }

bool PlayableLevelCondition::IsSatisfied() const {
  return ActivityProgressHelper::GetCurrentPlayableLevelOneBased() >= unlocked_level_;
}

void GameEvent::SetStatus(EventStatus status) {
  item_.Status = status;
  if (auto* data = ActivityDataManager::InstanceOrNull()) data->Save();
}

void GameEvent::Update() {
  if (Status() == EventStatus::Closed) return;
  if (check_start_time_) CheckStart();
  // Runs after the start check, so an activity whose end has passed as well starts and ends in one
  // tick.
  if (check_end_time_) CheckEnd();
}

bool GameEvent::CheckStart() {
  if (Status() != EventStatus::Waiting || !start_condition_ || !start_condition_->IsSatisfied()) return false;
  SetStatus(EventStatus::Running);
  // The status is saved first, so an override already sees Running.
  EventStart();
  return true;
}

bool GameEvent::CheckEnd() {
  if (Status() != EventStatus::Running || !end_condition_ || !end_condition_->IsSatisfied()) return false;
  // The status is not changed here. An override has to move it off Running, or each later check
  // calls EventEnd again.
  EventEnd();
  return true;
}

void GameEvent::CheckRunningStatus() {
  const bool started = Status() == EventStatus::Running || Status() == EventStatus::WaitClose;
  if (started && start_condition_ && !start_condition_->IsSatisfied()) OnRunningUnlockLevelInvalid();
}

void GameEvent::Close(bool wait) { SetStatus(wait ? EventStatus::WaitClose : EventStatus::Closed); }

void GameEvent::OnRunningUnlockLevelInvalid() {
  // With both checks off, Update does nothing more for this activity, though a direct CheckStart
  // can still start it.
  check_start_time_ = false;
  check_end_time_ = false;
  end_condition_.reset();
  ResetActivity();
}

void GameEvent::EventStart() { DebugUtility::Log("[Activity]: Event Start"); }

void GameEvent::EventEnd() { DebugUtility::Log("[Activity]: Event End"); }

void GameEvent::ResetActivity() {
  DebugUtility::Log("[Activity]: Reset Activity");
  SetStatus(EventStatus::Waiting);
}

void GameEvent::OnCrossDay() { DebugUtility::Log("[Activity]: On Cross Day"); }

void GameEvent::CheckGuide() { DebugUtility::Log("[Activity]: Check Guide"); }

void GameEvent::OpenDlg() { DebugUtility::Log("[Activity]: Open Dlg"); }

}  // namespace purlwick
