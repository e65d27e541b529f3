// Owns the timed activities for the whole run: rebuilds them at start-up from their saved items and the
// activity table, ticks them once a second of game time, and when the local date moves on runs each
// activity's day handler and sends CROSS_DAY. Start-up creates it after every data manager.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "config/activity.h"
#include "features/activities/model/game_event.h"
#include "framework/core/singleton.h"

namespace purlwick {

class ActivityManager : public Singleton<ActivityManager> {
 public:
  static constexpr float CheckInterval = 1.0f;
  using Events = std::vector<std::pair<int, std::unique_ptr<GameEvent>>>;

  void OnInit() override;
  bool NeedUpdate() const override { return true; }
  void OnUpdate() override;

  // Null for an absent id or an activity of another kind.
  template <class T>
  T* GetGameEvent(int event_id) const {
    return dynamic_cast<T*>(Find(event_id));
  }
  // In the order in which they were made: saved items first, then new table rows.
  const Events& GetAllEvents() const { return events_; }

  void CheckEventStart();
  void CheckGuide();
  void CheckEventEnd();
  void CheckEventWaitClose() { CheckEventEnd(); }
  // A Closed activity that loops starts again from Waiting.
  void CheckEventClose();
  void CheckEventInit() {}
  void CheckRunningStatuses();
  // The day test: when today is later than the last day handled, the day change.
  void CheckOnlineCrossDay();
  // Each activity's day handler, then CROSS_DAY.
  void OnCrossDay();
  void SaveTodayTimestamp();

  // An activity that held its day reset back (its popup was open) has now applied it. Once none holds
  // one back, the day is stored as handled, so that a quit in between replays the day change.
  void OnDeferredCrossDayResetApplied();

  // The colour collection's hooks: counting cubes, and whether a level is being played.
  void SetEnterGame();
  void SetExitGame();
  bool AddColorCollectedNum(int add_num);

  std::unique_ptr<GameEvent> CreateGameEvent(ActivityDataItem& item) const;
  // Appends a new item for the row to the saved list. Null, adding nothing, for an id without a kind.
  std::unique_ptr<GameEvent> CreateGameEventFromConfig(const cfg::Activity::ActivityConfig& row) const;

 private:
  GameEvent* Find(int event_id) const;
  void LoadFromConfig();
  bool AnyDeferredCrossDayReset() const;

  Events events_;
  DateTime last_login_date_;
  float check_timer_ = 0;
  // The Unix midnight of a day change whose storing waits for a deferred reset.
  std::optional<int64_t> pending_refresh_time_;
};

}  // namespace purlwick
