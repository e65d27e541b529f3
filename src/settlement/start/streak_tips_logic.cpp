/*
 * Keeps a daily count of won levels and the best such count in the saved level record, and decides
 * whether the count is worth showing when a level opens. Reads and raises of the day's count go
 * through RollDay first, so a count left from another day is zeroed before use. A main-line entry
 * hands the count to the panel at once, while a journey entry queues a task that asks again when
 * its turn comes. When a count is shown, the panel gets a callback that reports the showing to
 * analytics.
 */
#include "settlement/start/streak_tips_logic.h"

#include <algorithm>

#include "base/date_time.h"
#include "base/signal.h"
#include "framework/tasks/task_link_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/hud/game_ui_panel.h"

namespace purlwick {
namespace {

using Levels = UserLevelDataModelManager;

// Whether a new day has begun, and the count with it.
bool RollDay(LevelData& record) {
  const std::string today = WallClock::Now().ToString("yyyyMMdd");
  // The new stamp is stored before the comparison, so a second call on the same day finds it and
  // answers false. The test is for equality, so a clock set back to another day also clears the
  // count. Saving is left to the caller.
  if (std::exchange(record.PurlwickStreakTipsCompletionDay, today) == today) return false;
  record.PurlwickStreakTipsCompletedLevelCount = 0;
  return true;
}

// Whether it rose.
bool RaiseBest(LevelData& record, int count) {
  if (count <= record.PurlwickStreakTipsMaxCompletedLevelCount) return false;
  record.PurlwickStreakTipsMaxCompletedLevelCount = count;
  return true;
}

}  // namespace

int StreakTipsUILogic::GetTodayCompletedLevelCount() {
  LevelData* record = Levels::RecordOrNull();
  if (!record) return 0;
  // A read writes to the save when the day has turned, and not otherwise.
  if (RollDay(*record)) Levels::Instance().SaveData();
  return std::max(record->PurlwickStreakTipsCompletedLevelCount, 0);
}

int StreakTipsUILogic::AccumulateCompletedLevel() {
  LevelData* record = Levels::RecordOrNull();
  if (!record) return 0;
  // The answer is not needed here, because the save below covers a new day and the new count
  // together.
  RollDay(*record);
  int& count = record->PurlwickStreakTipsCompletedLevelCount;
  // The reference writes into the record itself. A negative stored count is taken as zero, so -3
  // becomes 1.
  count = std::max(count, 0) + 1;
  RaiseBest(*record, count);
  Levels::Instance().SaveData();
  return count;
}

std::optional<int> StreakTipsUILogic::TryGetDisplayCount() {
  const int count = GetTodayCompletedLevelCount();
  // Both limits are inclusive: level 7 with 2 wins is due, level 7 with 1 win is not. The count is
  // fetched before the switch is tested, so the day rolls over even with the tips off.
  const bool due = GameAbData::IsOpenStreakTips() && Levels::Instance().GetLevelId() >= MinDisplayMainLevel &&
                   count >= MinDisplayCompletedCount;
  return due ? std::optional(count) : std::nullopt;
}

void StreakTipsUILogic::PlayMainLineEntryPresentation(Ref<GameUIPanelBase> panel, bool use_start_tips_panel) {
  if (!panel) return;
  const std::optional<int> count = use_start_tips_panel ? std::nullopt : TryGetDisplayCount();
  // The entry still plays when there is no count to show, but with no callback, so no showing is
  // reported.
  if (!count) return panel->PlayMainLineEntryPresentation(std::nullopt, {}, nullptr);
  panel->PlayMainLineEntryPresentation(count, LocalizationKey,
                                       Bound(this, [this, count] { TrackShow(*count, false); }));
}

void StreakTipsUILogic::EnqueueStreakEntryTask(Ref<GameUIPanelBase> panel) {
  TaskLinkManager& queue = TaskLinkManager::Instance();
  // At most one such task waits at a time, so a repeated call does not queue a second tip.
  if (queue.HasTask(TaskNameStringConfig::TASK_STREAK_TIPS)) return;
  // Both lambdas ask for the count when the queue calls them, so it is the count of that moment.
  // The task is finished through the close callback.
  queue.InsertTask(std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_STREAK_TIPS, TaskNamePriorityConfig::TASK_STREAK_TIPS,
      [this, panel] { return panel && TryGetDisplayCount(); },
      [this, panel](const TaskItemPtr& task) { TryShow(panel, [task] { task->SetAsFinish(); }); }));
}

void StreakTipsUILogic::TryShow(Ref<GameUIPanelBase> panel, std::function<void()> on_close) {
  if (const std::optional<int> count = panel ? TryGetDisplayCount() : std::nullopt) {
    panel->ShowStreakTips(*count, LocalizationKey, std::move(on_close),
                          Bound(this, [this, count] { TrackShow(*count, true); }));
  } else if (on_close) {
    // Nothing was shown, so nobody will close it. Without this call a queued task would not be
    // marked as finished.
    on_close();
  }
}

void StreakTipsUILogic::TrackShow(int completed_count, bool is_journey) {
  using Mode = analyze::StreakShow::ModeEnum;
  const int count = std::max(completed_count, 0);
  LevelData* record = Levels::RecordOrNull();
  // The best is usually raised when the win is counted, so this saves only if the shown count
  // exceeds it.
  if (record && RaiseBest(*record, count)) Levels::Instance().SaveData();
  // A journey showing is reported with level 1 instead of the main-line level. Without a record
  // the shown count stands in for the best.
  AnalyticsManager::Track512Commit(
      analyze::StreakShow{.Mode = is_journey ? Mode::ModeJourney : Mode::ModeMain,
                          .Level = is_journey ? 1 : Levels::Instance().GetLevelId(),
                          .StreakMax = record ? record->PurlwickStreakTipsMaxCompletedLevelCount : count,
                          .StreakNum = count});
}

}  // namespace purlwick
