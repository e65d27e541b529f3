/*
 * Runs a daily row of gifts in which a single saved number, the count of claimed steps, is also
 * the index of the next one. Claiming grants the step at that index and raises the count; the
 * state checks and the home caption derive from the same number. CheckGuide can queue the popup by
 * itself after a win, while OpenDlg shows it on request. A day change resets the data at once, or,
 * when the popup is open, once it calls ApplyPendingCrossDayReset.
 */
#include "features/activities/model/daily_gift_event.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "config/reward_text.h"
#include "config/tables.h"
#include "engine/text/localization.h"
#include "features/activities/model/activity_clock.h"
#include "features/activities/model/activity_hooks.h"
#include "features/activities/model/activity_manager.h"
#include "framework/config/config_load_manager.h"
#include "framework/storage/storage_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

ActivityDataManager& Data() { return ActivityDataManager::Instance(); }

}  // namespace

DailyGiftEvent::DailyGiftEvent(ActivityDataItem& item) : GameEvent(item) {
  start_condition_ = std::make_unique<DailyGiftStartCondition>(item.UnlockLevel());
  end_condition_ = std::make_unique<DailyGiftEndCondition>();
}

// Sorts before cutting, so the lowest ids survive whatever the table's row order. Without tables
// the list is empty and there is nothing to claim.
std::vector<cfg::Activity::DailyGift> DailyGiftEvent::GetVisibleRewardConfigs() const {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return {};
  std::vector<cfg::Activity::DailyGift> steps = tables->TbDailyGift.DataList();
  std::ranges::sort(steps, {}, &cfg::Activity::DailyGift::Id);
  if (steps.size() > MaxVisibleSteps) steps.resize(MaxVisibleSteps);
  return steps;
}

bool DailyGiftEvent::HasReward() const {
  return Data().DailyGiftCollectedNum() < static_cast<int>(GetVisibleRewardConfigs().size());
}

// With two steps claimed the count is 2 and steps[2] is the third. A count outside the list gives
// none.
std::optional<cfg::Activity::DailyGift> DailyGiftEvent::GetTDailyGiftCfg() const {
  const std::vector<cfg::Activity::DailyGift> steps = GetVisibleRewardConfigs();
  const int index = Data().DailyGiftCollectedNum();
  if (index < 0 || index >= static_cast<int>(steps.size())) return std::nullopt;
  return steps[index];
}

bool DailyGiftEvent::IsAdReward() const {
  const auto step = GetTDailyGiftCfg();
  return step && step->VideoNeed == 1;
}

// Does not look at VideoNeed: is_free only selects the source name passed with the items, so the
// caller asks IsAdReward beforehand. With no step left it returns before granting or counting.
void DailyGiftEvent::GiveReward(bool is_free) {
  const int index = Data().DailyGiftCollectedNum();
  const auto step = GetTDailyGiftCfg();
  if (!step) return;
  // Held to the end of the function, so its scope covers both the granted items and the raised
  // count.
  const SaveTogether together;
  // A malformed piece or an unknown item is skipped with a warning; the rest is granted.
  for (const cfg::AwardItem& award :
       cfg::ParseDailyGift(step->Gift, ConfigLoadManager::Instance().m_Tables().TbGameProp))
    UserPropDataManager::Instance().AddProp(award.ItemID, award.ItemCnt,
                                            is_free ? "free_daily" : "video_daily", true, false);
  Data().SetDailyGiftCollectedNum(index + 1);
}

void DailyGiftEvent::OpenDlg() {
  GameEvent::OpenDlg();
  ActivityHooks::ShowPanel(UIStringConfig::DAILY_GIFT_UI, std::make_shared<UIDataBase>());
}

// Offers the popup only on the win screen and only while the player's level equals the unlock
// level, not above it. The queued callbacks hold this event by pointer, so it must outlive the
// task.
void DailyGiftEvent::CheckGuide() {
  GameEvent::CheckGuide();
  if (!ActivityHooks::IsWinScreenOpen()) return;
  const auto* levels = UserLevelDataModelManager::InstanceOrNull();
  if (!levels || levels->GetLevelId() != item_.UnlockLevel()) return;
  if (!start_condition_->IsSatisfied() || Data().HasShowDailyGiftPanel() || !HasReward()) return;
  auto* queue = TaskLinkManager::InstanceOrNull();
  if (!queue) return;
  queue->InsertTask(std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_DAILY_GIFT, TaskNamePriorityConfig::TASK_DAILY_GIFT,
      [this] { return CheckCondition(); }, [this](const TaskItemPtr& task) { ExecuteAction(task); },
      [this](const TaskItemPtr& task) { ExecuteFinish(task); }));
}

// Asked again from the queue, because the flag may have been set after the task was inserted, for
// example by an earlier task of the same kind.
bool DailyGiftEvent::CheckCondition() const { return !Data().HasShowDailyGiftPanel(); }

// Unlike OpenDlg, this marks the popup as shown and hands the task to the panel; the task is not
// finished here.
void DailyGiftEvent::ExecuteAction(const TaskItemPtr& task) {
  Data().SetHasShowDailyGiftPanel(true);
  ActivityHooks::ShowPanel(UIStringConfig::DAILY_GIFT_UI, std::make_shared<NormalTaskUIData>(task));
}

// With the popup open the reset is only noted, so the steps on display do not change under the
// player.
void DailyGiftEvent::OnCrossDay() {
  GameEvent::OnCrossDay();
  if (ActivityHooks::IsPanelOpen(UIStringConfig::DAILY_GIFT_UI)) {
    has_pending_cross_day_reset_ = true;
    return;
  }
  ApplyCrossDayReset();
}

void DailyGiftEvent::EventEnd() {
  GameEvent::EventEnd();
  Close(false);
}

void DailyGiftEvent::ApplyCrossDayReset() { Data().ResetDailyGiftData(); }

void DailyGiftEvent::ApplyPendingCrossDayReset() {
  if (!has_pending_cross_day_reset_) return;
  // Cleared before the calls below, so whatever they read, the home caption included, no longer
  // sees a reset waiting.
  has_pending_cross_day_reset_ = false;
  ApplyCrossDayReset();
  RefreshHomeDailyGiftState();
  if (auto* activities = ActivityManager::InstanceOrNull()) activities->OnDeferredCrossDayResetApplied();
}

void DailyGiftEvent::RefreshHomeDailyGiftState() {
  if (ActivityHooks::Current().refreshHomeDailyGift) ActivityHooks::Current().refreshHomeDailyGift();
}

int DailyGiftEvent::GetCountdownUntilNextDailyReset() const {
  return activity_clock::CountdownToNextLocalMidnight();
}

// A waiting reset counts like a claimable step: with all steps claimed and the popup open over
// midnight, the name is shown and not a new day's countdown. Showing the name this way also resets
// the watch, so the next countdown starts without old readings.
std::string DailyGiftEvent::GetHomeEntryTimeText(const std::string& activity_name_key) {
  if (HasReward() || has_pending_cross_day_reset_) {
    ResetHomeEntryCountdownDisplayState();
    return Localization::Get(activity_name_key);
  }
  const int seconds = GetCountdownUntilNextDailyReset();
  if (ShouldShowActivityNameDuringCrossDayTransition(seconds)) return Localization::Get(activity_name_key);
  return TimerUtil::FormatActivityTime(seconds);
}

void DailyGiftEvent::ResetHomeEntryCountdownDisplayState() { home_entry_countdown_.Reset(); }

// Feeds the reading to the watch, so a call changes state and is meant for the caption's own
// refresh.
bool DailyGiftEvent::ShouldShowActivityNameDuringCrossDayTransition(int current_countdown_seconds) {
  return home_entry_countdown_.Update(current_countdown_seconds);
}

}  // namespace purlwick
