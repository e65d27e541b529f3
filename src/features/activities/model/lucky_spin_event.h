// The lucky spin (activity 100007): a wheel of up to eight slots from TbLuckySpin, spun once a local day
// for free and four more times after rewarded ads. Each slot climbs five reward stages as it is won; the
// day change resets the spins and the stages. The popup "LuckySpinUI" spins through here.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "config/activity.h"
#include "features/activities/model/activity_clock.h"
#include "features/activities/model/game_event.h"
#include "framework/tasks/task_item.h"

namespace purlwick {

struct LuckySpinReward {
  int SlotId = 0;
  int Stage = 1;
  // The stage's own reward holds a gift box with a positive count.
  bool IsGiftBoxReward = false;
  // Paired by position; entries beyond the shorter list are ignored.
  std::vector<int> AwardList;
  std::vector<int> CountList;
};

class LuckySpinStartCondition : public PlayableLevelCondition {
 public:
  using PlayableLevelCondition::PlayableLevelCondition;
};
class LuckySpinEndCondition : public NeverCondition {};

class LuckySpinEvent : public GameEvent {
 public:
  static constexpr char HotUpdateFeatureId[] = "LuckySpin";
  static constexpr int MaxDailyClaimCount = 5;
  static constexpr int MaxDailyAdCount = 4;
  static constexpr int MAX_REWARD_STAGE = 5;
  static constexpr int MAX_RUNTIME_SLOT_COUNT = 8;
  static constexpr int CrossDayCountdownFlashThresholdSeconds = 60;

  explicit LuckySpinEvent(ActivityDataItem& item);

  // The day's allowance. A negative saved count reads as 0.
  int GetDailyClaimCount() const;
  bool HasFreeSpin() const { return GetDailyClaimCount() == 0; }
  int GetUsedAdSpinCount() const { return std::max(0, GetDailyClaimCount() - 1); }
  int GetRemainingAdSpinCount() const { return std::max(0, MaxDailyAdCount - GetUsedAdSpinCount()); }
  bool HasAdSpin() const { return GetDailyClaimCount() != 0 && GetRemainingAdSpinCount() > 0; }
  bool CanSpinNow() const { return HasFreeSpin() || HasAdSpin(); }
  int GetRemainingDailySpinCount() const { return std::max(0, MaxDailyClaimCount - GetDailyClaimCount()); }

  int GetCountdownUntilNextDailyReset() const;
  std::string GetHomeEntryTimeText(const std::string& activity_name_key);
  void ResetHomeEntryCountdownDisplayState();
  bool ShouldShowActivityNameDuringCrossDayTransition(int current_countdown_seconds);
  bool HasPendingCrossDayReset() const { return has_pending_cross_day_reset_; }
  bool HasDeferredCrossDayReset() const override { return has_pending_cross_day_reset_; }
  void ApplyPendingCrossDayReset();
  void ApplyCrossDayReset();

  // The slots in wheel order: the rows by id, at most eight.
  std::vector<cfg::Activity::LuckySpin> GetVisibleRewardConfigs();
  int GetCurrentStage(int slot_id) const;
  // The current stage's reward, gift boxes unopened.
  std::optional<LuckySpinReward> GetVisibleRewardByIndex(int visible_index);
  std::optional<LuckySpinReward> GetReward(int slot_id);
  std::optional<LuckySpinReward> GetCurrentReward(int slot_id) { return GetReward(slot_id); }

  // Spend the free spin or an ad spin and spin: the won slot's visible index + 1, or -1 when the draw found
  // no reward, which spends nothing. The caller checks the allowance first.
  int OnFreeSpin();
  int OnAdSpin();
  static constexpr char AdPlacement[] = "reward_wheel_spin";
  // The last spin's reward with gift boxes opened.
  std::optional<LuckySpinReward> GetLastReward() const { return last_reward_; }
  // Where the wheel stops for a spin's result: 45 degrees a slot.
  static float StopAngleDegrees(int spin_result) {
    return 360.f / MAX_RUNTIME_SLOT_COUNT * (spin_result - 1);
  }

  void OpenDlg() override;
  void CheckGuide() override;
  void OnCrossDay() override;
  void EventEnd() override;

  bool CheckCondition() const { return IsRunning(); }
  void ExecuteAction(const TaskItemPtr& task);
  void ExecuteFinish(const TaskItemPtr&) {}

  static std::optional<LuckySpinReward> BuildStageReward(const cfg::Activity::LuckySpin* config, int stage);
  static std::optional<LuckySpinReward> ExpandGiftBoxes(const std::optional<LuckySpinReward>& raw_reward);
  static std::string RewardToLog(const std::optional<LuckySpinReward>& reward);

  // The debug tools' shortcuts. Each write saves.
  void GrantFreeSpinForDebug();
  void GrantAdSpinForDebug(int count);
  void FillAdSpinForDebug();
  std::vector<std::pair<int, int>> ClaimAllRewardsForDebug(int& claimed_slot_count, int& claimed_stage_count);
  std::vector<std::pair<int, int>> ClaimVisibleStageRewardsForDebug(int& claimed_slot_count);

 private:
  struct Draw {
    std::optional<LuckySpinReward> reward;
    int slot_id = -1;
    int visible_index = -1;
  };
  Draw GetRandomReward();
  int ExecuteSpin(bool is_free);
  void GiveReward(const LuckySpinReward& reward, bool is_free_spin);
  void AdvanceRewardStage(int slot_id);
  static void GiveMergedRewardsForDebug(const std::vector<std::pair<int, int>>& merged);

  bool has_logged_slot_limit_warning_ = false;
  bool has_pending_cross_day_reset_ = false;
  activity_clock::CountdownWrapWatch home_entry_countdown_{CrossDayCountdownFlashThresholdSeconds};
  std::optional<LuckySpinReward> last_reward_;
};

}  // namespace purlwick
