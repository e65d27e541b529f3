// The daily gift (activity 100008): up to five steps a local day, claimed in order, each free or after a
// rewarded ad, from the table TbDailyGift. The popup "DailyGift" shows the steps and claims through here;
// the home button reads the state and the caption.
#pragma once

#include <vector>

#include "config/activity.h"
#include "features/activities/model/activity_clock.h"
#include "features/activities/model/game_event.h"
#include "framework/tasks/task_item.h"

namespace purlwick {

class DailyGiftStartCondition : public PlayableLevelCondition {
 public:
  using PlayableLevelCondition::PlayableLevelCondition;
};
class DailyGiftEndCondition : public NeverCondition {};

class DailyGiftEvent : public GameEvent {
 public:
  static constexpr int MaxVisibleSteps = 5;
  static constexpr int CrossDayCountdownFlashThresholdSeconds = 60;

  explicit DailyGiftEvent(ActivityDataItem& item);

  // The steps of the day: the rows by id, at most five.
  std::vector<cfg::Activity::DailyGift> GetVisibleRewardConfigs() const;
  bool HasReward() const;
  // The current step, or none when the day's steps are all claimed.
  std::optional<cfg::Activity::DailyGift> GetTDailyGiftCfg() const;
  bool IsAdReward() const;
  void OnFreeClick() { GiveReward(true); }
  // The ad has already paid.
  void OnAdClick() { GiveReward(false); }
  // Grants the current step and moves on to the next, also when some of its pieces were skipped.
  void GiveReward(bool is_free);

  static constexpr char AdPlacement[] = "reward_daily_gift";

  void OpenDlg() override;
  void CheckGuide() override;
  void OnCrossDay() override;
  void EventEnd() override;
  bool HasDeferredCrossDayReset() const override { return has_pending_cross_day_reset_; }

  void ApplyCrossDayReset();
  // The popup calls this when it closes: a reset held back while it was open is applied now.
  void ApplyPendingCrossDayReset();
  bool HasPendingCrossDayReset() const { return has_pending_cross_day_reset_; }
  static void RefreshHomeDailyGiftState();

  int GetCountdownUntilNextDailyReset() const;
  // The home button's caption: the activity's name while a step can be claimed, else the countdown, and the
  // name again over midnight until the day reset makes a step claimable.
  std::string GetHomeEntryTimeText(const std::string& activity_name_key);
  void ResetHomeEntryCountdownDisplayState();
  bool ShouldShowActivityNameDuringCrossDayTransition(int current_countdown_seconds);

  // The automatic popup task.
  bool CheckCondition() const;
  void ExecuteAction(const TaskItemPtr& task);
  void ExecuteFinish(const TaskItemPtr&) {}

 private:
  bool has_pending_cross_day_reset_ = false;
  activity_clock::CountdownWrapWatch home_entry_countdown_{CrossDayCountdownFlashThresholdSeconds};
};

}  // namespace purlwick
