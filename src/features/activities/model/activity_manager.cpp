/*
 * Holds the activities as pairs of id and object, where each object works on an item in
 * ActivityDataManager's list. Start-up makes them from the saved items, adds those the table
 * brings, and then runs the day test and the end, close and start checks. From then on OnUpdate
 * drives them. A day change has two steps: the handlers run at once, but the day is stored as
 * handled only when no activity still holds its reset back.
 */
#include "features/activities/model/activity_manager.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/time.h"
#include "config/tables.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/color_collected_event.h"
#include "features/activities/model/daily_gift_event.h"
#include "features/activities/model/lucky_spin_event.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/utility/time_utility.h"
#include "player/message_ids.h"

namespace purlwick {
namespace {

// Must accept the same ids as the switch in CreateGameEvent: CreateGameEventFromConfig stores the
// item before it makes the activity, so an id known only here would leave an item without one.
bool HasKind(int id) {
  return id == ActivityIds::ColorCollected || id == ActivityIds::LuckySpin || id == ActivityIds::DailyGift;
}

}  // namespace

void ActivityManager::OnInit() {
  ActivityDataManager& data = ActivityDataManager::Instance();
  std::list<ActivityDataItem>& items = data.ActivityList();
  // Activities that never started are made afresh from the table, so one whose row is gone
  // disappears. This has to come before any activity is made, because each refers to its item.
  items.remove_if([](const ActivityDataItem& item) { return item.Status == EventStatus::Waiting; });
  for (ActivityDataItem& item : items) {
    // When an id is saved twice, the first item gets the activity.
    if (Find(item.Id)) continue;
    if (std::unique_ptr<GameEvent> event = CreateGameEvent(item))
      events_.emplace_back(item.Id, std::move(event));
  }
  LoadFromConfig();
  CheckRunningStatuses();
  // Must be set before the day test below. A record that has handled no day holds 0, a date around
  // 1970, so the first start counts as a day change.
  last_login_date_ = TimeUtility::TimeStampToDateTime(data.ActRefreshTime());
  CheckOnlineCrossDay();
  // The order lets a looping activity that the first check leaves Closed be reset and started
  // again in the same pass.
  CheckEventEnd();
  CheckEventClose();
  CheckEventStart();
}

void ActivityManager::LoadFromConfig() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return;
  std::list<ActivityDataItem>& items = ActivityDataManager::Instance().ActivityList();
  bool changed = false;
  for (const cfg::Activity::ActivityConfig& row : tables->TbActivityConfig.DataList()) {
    if (Find(row.Id)) {
      const auto item = std::ranges::find(items, row.Id, &ActivityDataItem::Id);
      if (item == items.end()) continue;
      // Only a difference counts as a change, so starting with the same table writes nothing. The
      // status is left alone.
      if (item->StartTime != row.StartTime || item->EndTime != row.EndTime || item->IsLoop != row.IsLoop) {
        item->StartTime = row.StartTime;
        item->EndTime = row.EndTime;
        item->IsLoop = row.IsLoop;
        changed = true;
      }
    } else if (std::unique_ptr<GameEvent> event = CreateGameEventFromConfig(row)) {
      events_.emplace_back(row.Id, std::move(event));
      changed = true;
    }
  }
  if (changed) ActivityDataManager::Instance().Save();
}

std::unique_ptr<GameEvent> ActivityManager::CreateGameEvent(ActivityDataItem& item) const {
  switch (item.Id) {
    case ActivityIds::ColorCollected: return std::make_unique<ColorCollectedEvent>(item);
    case ActivityIds::LuckySpin: return std::make_unique<LuckySpinEvent>(item);
    case ActivityIds::DailyGift: return std::make_unique<DailyGiftEvent>(item);
    default: return nullptr;
  }
}

std::unique_ptr<GameEvent> ActivityManager::CreateGameEventFromConfig(
    const cfg::Activity::ActivityConfig& row) const {
  if (!HasKind(row.Id)) return nullptr;
  std::list<ActivityDataItem>& items = ActivityDataManager::Instance().ActivityList();
  // The activity keeps a reference to its item, so it must be given the one stored in the list,
  // not a local copy.
  ActivityDataItem& item = items.emplace_back(ActivityDataItem{.Id = row.Id,
                                                               .Status = EventStatus::Waiting,
                                                               .StartTime = row.StartTime,
                                                               .EndTime = row.EndTime,
                                                               .IsLoop = row.IsLoop});
  return CreateGameEvent(item);
}

GameEvent* ActivityManager::Find(int event_id) const {
  const auto found = std::ranges::find(events_, event_id, &Events::value_type::first);
  return found == events_.end() ? nullptr : found->second.get();
}

void ActivityManager::OnUpdate() {
  if (events_.empty()) return;
  // With frames of 0.4 s the timer goes 0.4, 0.8, 1.2, and the fourth call does the work. The
  // excess is dropped, not carried over.
  if (check_timer_ < CheckInterval) {
    check_timer_ += Time::DeltaTime();
    return;
  }
  check_timer_ = 0;
  for (const auto& [id, event] : events_) event->Update();
  CheckOnlineCrossDay();
}

void ActivityManager::CheckEventStart() {
  for (const auto& [id, event] : events_) event->CheckStart();
}

void ActivityManager::CheckGuide() {
  for (const auto& [id, event] : events_) event->CheckGuide();
}

void ActivityManager::CheckEventEnd() {
  for (const auto& [id, event] : events_) event->CheckEnd();
}

void ActivityManager::CheckEventClose() {
  for (const auto& [id, event] : events_) {
    if (event->Status() == EventStatus::Closed && event->IsLoop()) event->ResetActivity();
  }
}

void ActivityManager::CheckRunningStatuses() {
  for (const auto& [id, event] : events_) event->CheckRunningStatus();
}

void ActivityManager::CheckOnlineCrossDay() {
  const DateTime today = WallClock::Today();
  // A clock set back does nothing, and several missed days cause one day change, not one each.
  if (today <= last_login_date_) return;
  DebugUtility::Log("在线跨天检测触发");
  OnCrossDay();
  // Moved on even if a reset is held back, so that later ticks don't repeat the change. Only the
  // stored time waits.
  last_login_date_ = today;
  pending_refresh_time_ = TimeUtility::DateTimeToTimeStamp(today);
  // Stores the day at once if no reset is held back; otherwise the last activity to apply its own
  // gets here later.
  OnDeferredCrossDayResetApplied();
}

void ActivityManager::OnCrossDay() {
  // The handlers go first, so that listeners to CROSS_DAY find the new day's state, except where a
  // reset is held back.
  for (const auto& [id, event] : events_) event->OnCrossDay();
  if (auto* messages = MessageManager::InstanceOrNull()) messages->SendMessage(MessageIdConfig::CROSS_DAY);
}

void ActivityManager::SaveTodayTimestamp() {
  ActivityDataManager::Instance().SaveTime(TimeUtility::DateTimeToTimeStamp(WallClock::Today()));
}

bool ActivityManager::AnyDeferredCrossDayReset() const {
  return std::ranges::any_of(events_,
                             [](const auto& entry) { return entry.second->HasDeferredCrossDayReset(); });
}

void ActivityManager::OnDeferredCrossDayResetApplied() {
  if (!pending_refresh_time_ || AnyDeferredCrossDayReset()) return;
  // Stores the midnight of the change that ran. Asking the clock again could give a later day that
  // no handler has seen.
  ActivityDataManager::Instance().SaveTime(*pending_refresh_time_);
  pending_refresh_time_.reset();
}

void ActivityManager::SetEnterGame() {
  if (auto* colors = GetGameEvent<ColorCollectedEvent>(ActivityIds::ColorCollected))
    colors->SetEnterGame(true);
}

void ActivityManager::SetExitGame() {
  if (auto* colors = GetGameEvent<ColorCollectedEvent>(ActivityIds::ColorCollected))
    colors->SetEnterGame(false);
}

bool ActivityManager::AddColorCollectedNum(int add_num) {
  auto* colors = GetGameEvent<ColorCollectedEvent>(ActivityIds::ColorCollected);
  return colors && colors->TryAddCollectedNum(add_num);
}

}  // namespace purlwick
