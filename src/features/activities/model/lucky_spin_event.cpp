/*
 * Runs the wheel from a small set of saved numbers: a daily claim count, an ad count derived from
 * it, and a stage per slot. The claim count alone decides the allowance: 0 leaves the free spin, 1
 * to 4 leave ad spins, 5 ends the day. A spin draws a slot by weight, builds its current stage's
 * reward, opens gift boxes, books the spin, grants the items and then raises the slot's stage. A
 * day change clears all of this at once, or, while the spin panel is open, once
 * ApplyPendingCrossDayReset is called.
 */
#include "features/activities/model/lucky_spin_event.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "config/tables.h"
#include "engine/text/localization.h"
#include "features/activities/model/activity_clock.h"
#include "features/activities/model/activity_hooks.h"
#include "features/activities/model/activity_manager.h"
#include "framework/config/config_load_manager.h"
#include "framework/storage/storage_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "player/mission_progress.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

using cfg::Activity::LuckySpin;

ActivityDataManager& Data() { return ActivityDataManager::Instance(); }

// Null for an ordinary item and also while the tables are not loaded, so until then ExpandReward
// passes a gift box id through as a plain item.
const cfg::Pack::GiftBox* FindGiftBox(int id) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables ? tables->TbGiftBox.GetOrDefault(id) : nullptr;
}

// False for each id while the tables are not loaded, which makes both grant loops skip everything
// with a warning.
bool IsCatalogueItem(int id) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables && tables->TbGameProp.GetOrDefault(id);
}

// Stages count from 1. A saved 0 reads as 1 and a 9 as 5, which keeps the index Rewards[stage - 1]
// between 0 and 4.
int ClampStage(int stage) { return std::clamp(stage, 1, LuckySpinEvent::MAX_REWARD_STAGE); }

// Sums into the entry of the same id, keeping the order of first appearance.
void AddMergedReward(std::vector<std::pair<int, int>>& merged, int id, int count) {
  if (count <= 0) return;
  const auto found = std::ranges::find(merged, id, &std::pair<int, int>::first);
  if (found == merged.end()) {
    merged.emplace_back(id, count);
  } else {
    found->second += count;
  }
}

void ExpandReward(std::vector<std::pair<int, int>>& merged, int id, int count) {
  if (count <= 0) return;
  const cfg::Pack::GiftBox* box = FindGiftBox(id);
  if (!box) return AddMergedReward(merged, id, count);
  // The box's counts are multiplied by the number of boxes: 3 boxes holding 2 and 5 of two items
  // add 6 and 15. Only one level is opened; a box listed inside a box is added under its own id.
  for (size_t i = 0; i < box->AwardList.size() && i < box->CountList.size(); ++i)
    AddMergedReward(merged, box->AwardList[i], box->CountList[i] * count);
}

// A stage's rewards, gift boxes opened, summed into `merged`; false when it grants nothing.
bool MergeStageReward(const cfg::Activity::LuckySpin& slot, int stage,
                      std::vector<std::pair<int, int>>& merged) {
  const auto opened = LuckySpinEvent::ExpandGiftBoxes(LuckySpinEvent::BuildStageReward(&slot, stage));
  if (!opened) return false;
  bool added = false;
  for (size_t i = 0; i < opened->AwardList.size() && i < opened->CountList.size(); ++i) {
    if (opened->CountList[i] <= 0) continue;
    AddMergedReward(merged, opened->AwardList[i], opened->CountList[i]);
    added = true;
  }
  return added;
}

}  // namespace

// Switches both time flags off and supplies condition objects instead: the start depends on the
// item's unlock level, and the end condition derives from NeverCondition. CheckGuide dereferences
// start_condition_ without a test, so it has to be set here.
LuckySpinEvent::LuckySpinEvent(ActivityDataItem& item) : GameEvent(item) {
  check_start_time_ = false;
  check_end_time_ = false;
  start_condition_ = std::make_unique<LuckySpinStartCondition>(item.UnlockLevel());
  end_condition_ = std::make_unique<LuckySpinEndCondition>();
}

int LuckySpinEvent::GetDailyClaimCount() const { return std::max(0, Data().LuckySpinDailyClaimCount()); }

int LuckySpinEvent::GetCountdownUntilNextDailyReset() const {
  return activity_clock::CountdownToNextLocalMidnight();
}

// Shows the activity's name while a spin is available or a reset is pending, and the time to local
// midnight once all five spins are used. In the name case the countdown watch is reset, so old
// readings do not carry over into the next countdown. Each countdown call feeds the watch, so this
// is more than a plain getter.
std::string LuckySpinEvent::GetHomeEntryTimeText(const std::string& activity_name_key) {
  if (CanSpinNow() || has_pending_cross_day_reset_) {
    ResetHomeEntryCountdownDisplayState();
    return Localization::Get(activity_name_key);
  }
  const int seconds = GetCountdownUntilNextDailyReset();
  if (ShouldShowActivityNameDuringCrossDayTransition(seconds)) return Localization::Get(activity_name_key);
  return TimerUtil::FormatActivityTime(seconds);
}

void LuckySpinEvent::ResetHomeEntryCountdownDisplayState() { home_entry_countdown_.Reset(); }

bool LuckySpinEvent::ShouldShowActivityNameDuringCrossDayTransition(int current_countdown_seconds) {
  return home_entry_countdown_.Update(current_countdown_seconds);
}

void LuckySpinEvent::ApplyCrossDayReset() {
  Data().SetLuckySpinDailyClaimCount(0);
  Data().SetLuckySpinDailyAdCount(0);
  Data().SetLuckySpinLastFreeTime(0);
  Data().ResetLuckySpinRewardStages();
}

// The flag is cleared first, so a nested call returns at once and a home refresh no longer sees a
// pending reset. The counts are cleared before the hooks run, so what they redraw is already the
// new day.
void LuckySpinEvent::ApplyPendingCrossDayReset() {
  if (!has_pending_cross_day_reset_) return;
  has_pending_cross_day_reset_ = false;
  ApplyCrossDayReset();
  if (ActivityHooks::Current().refreshHomeLuckySpin) ActivityHooks::Current().refreshHomeLuckySpin();
  if (auto* activities = ActivityManager::InstanceOrNull()) activities->OnDeferredCrossDayResetApplied();
}

// Resetting under an open panel would change the allowance and the stage rewards while they are on
// show, so only a flag is raised. Two day changes with the panel open still lead to one reset.
void LuckySpinEvent::OnCrossDay() {
  GameEvent::OnCrossDay();
  if (ActivityHooks::IsPanelOpen(UIStringConfig::LUCKY_SPIN_UI)) {
    has_pending_cross_day_reset_ = true;
    return;
  }
  ApplyCrossDayReset();
}

std::vector<LuckySpin> LuckySpinEvent::GetVisibleRewardConfigs() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables || tables->TbLuckySpin.DataList().empty()) return {};
  std::vector<LuckySpin> slots = tables->TbLuckySpin.DataList();
  if (slots.size() > MAX_RUNTIME_SLOT_COUNT && !has_logged_slot_limit_warning_) {
    DebugUtility::LogWarning(
        Format("[LuckySpinEvent] 当前 LuckySpin 配了 {0} 个槽位，但现有 UI/动画只支持 {1} "
               "个槽位，运行时仅消费前 {2} 个。",
               slots.size(), MAX_RUNTIME_SLOT_COUNT, MAX_RUNTIME_SLOT_COUNT));
    // Draws and lookups come through here time and again; the flag limits the warning to one per
    // event object.
    has_logged_slot_limit_warning_ = true;
  }
  // Sorting comes before the cut, so of ten rows the eight with the lowest ids remain, whatever
  // the table's order. A position in this list is the visible index that draws and the wheel angle
  // use, so each caller must see the same order.
  std::ranges::sort(slots, {}, &LuckySpin::Id);
  if (slots.size() > MAX_RUNTIME_SLOT_COUNT) slots.resize(MAX_RUNTIME_SLOT_COUNT);
  return slots;
}

int LuckySpinEvent::GetCurrentStage(int slot_id) const {
  return ClampStage(Data().GetLuckySpinRewardStage(slot_id));
}

std::optional<LuckySpinReward> LuckySpinEvent::GetVisibleRewardByIndex(int visible_index) {
  const std::vector<LuckySpin> slots = GetVisibleRewardConfigs();
  if (visible_index < 0 || visible_index >= static_cast<int>(slots.size())) return std::nullopt;
  return BuildStageReward(&slots[visible_index], GetCurrentStage(slots[visible_index].Id));
}

// Searches the visible slots only: a row cut off by the slot limit gives no reward, although it is
// in the table.
std::optional<LuckySpinReward> LuckySpinEvent::GetReward(int slot_id) {
  const std::vector<LuckySpin> slots = GetVisibleRewardConfigs();
  const auto slot = std::ranges::find(slots, slot_id, &LuckySpin::Id);
  return slot == slots.end() ? std::nullopt : BuildStageReward(&*slot, GetCurrentStage(slot_id));
}

std::optional<LuckySpinReward> LuckySpinEvent::BuildStageReward(const LuckySpin* config, int stage) {
  if (!config) return std::nullopt;
  LuckySpinReward reward{.SlotId = config->Id, .Stage = ClampStage(stage)};
  const LuckySpin::Reward& lists = config->Rewards[reward.Stage - 1];
  reward.AwardList = lists.AwardList;
  reward.CountList = lists.CountList;
  for (size_t i = 0; i < reward.AwardList.size() && i < reward.CountList.size(); ++i)
    reward.IsGiftBoxReward |= reward.CountList[i] > 0 && FindGiftBox(reward.AwardList[i]);
  return reward;
}

// Merges equal ids while opening: 2 of an item beside a box with 1 of the same item become one
// entry of 3. IsGiftBoxReward is carried over and still describes the unopened reward. If no
// positive count is left, the result is a reward with empty lists, not nullopt.
std::optional<LuckySpinReward> LuckySpinEvent::ExpandGiftBoxes(
    const std::optional<LuckySpinReward>& raw_reward) {
  if (!raw_reward) return std::nullopt;
  std::vector<std::pair<int, int>> merged;
  for (size_t i = 0; i < raw_reward->AwardList.size() && i < raw_reward->CountList.size(); ++i)
    ExpandReward(merged, raw_reward->AwardList[i], raw_reward->CountList[i]);
  LuckySpinReward opened{.SlotId = raw_reward->SlotId,
                         .Stage = raw_reward->Stage,
                         .IsGiftBoxReward = raw_reward->IsGiftBoxReward};
  for (const auto& [id, count] : merged) {
    opened.AwardList.push_back(id);
    opened.CountList.push_back(count);
  }
  return opened;
}

std::string LuckySpinEvent::RewardToLog(const std::optional<LuckySpinReward>& reward) {
  if (!reward) return "<null>";
  std::string text;
  for (size_t i = 0; i < reward->AwardList.size() && i < reward->CountList.size(); ++i) {
    if (i > 0) text += "|";
    text += Format("{0}x{1}", reward->AwardList[i], reward->CountList[i]);
  }
  return text;
}

// Walks the running sum of weights until it exceeds the random value. With weights 10, 30 and 60,
// a value of 9 hits the first slot, 10 to 39 the second and 40 to 99 the third. A slot of weight 0
// adds nothing to the sum and is passed over. Without slots or with no positive total, the default
// Draw comes back, whose -1 fields ExecuteSpin reads as a failed draw.
LuckySpinEvent::Draw LuckySpinEvent::GetRandomReward() {
  const std::vector<LuckySpin> slots = GetVisibleRewardConfigs();
  if (slots.empty()) return {};
  int total = 0;
  for (const LuckySpin& slot : slots) total += slot.Weight;
  if (total <= 0) return {};
  const int random_value = Random::Global().Range(0, total);
  int running = 0;
  for (int index = 0; index < static_cast<int>(slots.size()); ++index) {
    running += slots[index].Weight;
    if (running <= random_value) continue;
    const int stage = GetCurrentStage(slots[index].Id);
    Draw draw{ExpandGiftBoxes(BuildStageReward(&slots[index], stage)), slots[index].Id, index};
    DebugUtility::Log(
        Format("[LuckySpinEvent] randomValue:{0},totalWeight:{1},slotId:{2},visibleIndex:{3},stage:{4},"
               "reward:{5}",
               random_value, total, draw.slot_id, index, stage, RewardToLog(draw.reward)));
    return draw;
  }
  return {};
}

int LuckySpinEvent::OnFreeSpin() { return ExecuteSpin(true); }

int LuckySpinEvent::OnAdSpin() { return ExecuteSpin(false); }

int LuckySpinEvent::ExecuteSpin(bool is_free) {
  const Draw draw = GetRandomReward();
  // Cleared before the check, so after a failed spin GetLastReward is empty instead of repeating
  // the previous win.
  last_reward_.reset();
  // A draw without a reward keeps the spin for another try.
  if (!draw.reward || draw.slot_id < 0 || draw.visible_index < 0) return -1;
  // Stays alive until the return, so the counts, the items and the raised stage all fall inside
  // its scope.
  const SaveTogether together;
  if (is_free) {
    // The free spin is the day's first, so the count is set to 1, not increased.
    Data().SetLuckySpinDailyClaimCount(1);
    Data().SetLuckySpinDailyAdCount(0);
    Data().SetLuckySpinLastFreeTime(0);
  } else {
    // The ad count is always one less than the claim count: the first ad spin takes them from 1
    // and 0 to 2 and 1, the last to 5 and 4. The cap holds further calls at 5.
    const int claim = std::min(MaxDailyClaimCount, GetDailyClaimCount() + 1);
    Data().SetLuckySpinDailyClaimCount(claim);
    Data().SetLuckySpinDailyAdCount(std::max(0, claim - 1));
  }
  GiveReward(*draw.reward, is_free);
  last_reward_ = draw.reward;
  // Raised only after the grant. The draw already holds the reward of the old stage, and the next
  // win of this slot pays the new one.
  AdvanceRewardStage(draw.slot_id);
  ReportMissionProgress(MissionType::PlaySpin, 1);
  // Counted from 1, so that -1 and 0 are never a slot. StopAngleDegrees takes the 1 off again:
  // visible index 2 returns 3 and stops at 90 degrees.
  return draw.visible_index + 1;
}

void LuckySpinEvent::GiveReward(const LuckySpinReward& reward, bool is_free_spin) {
  for (size_t i = 0; i < reward.AwardList.size() && i < reward.CountList.size(); ++i) {
    const int id = reward.AwardList[i];
    const int count = reward.CountList[i];
    if (count <= 0) continue;
    if (!IsCatalogueItem(id)) {
      DebugUtility::LogWarning(Format("[LuckySpinEvent] 道具 {0} 不存在，跳过发奖。", id));
      continue;
    }
    UserPropDataManager::Instance().AddProp(id, count, is_free_spin ? "free_spin" : "video_spin", true,
                                            false);
  }
}

// A slot at stage 5 stays there and pays the same reward on later wins.
void LuckySpinEvent::AdvanceRewardStage(int slot_id) {
  Data().SetLuckySpinRewardStage(slot_id, std::min(MAX_REWARD_STAGE, GetCurrentStage(slot_id) + 1));
}

// Queues the panel's automatic first showing on the win screen. The level must equal the unlock
// level exactly, so a player already past it is not shown the panel this way. The shown flag is
// written by ExecuteAction, not here, so queuing alone does not use up the showing.
void LuckySpinEvent::CheckGuide() {
  GameEvent::CheckGuide();
  if (!ActivityHooks::CanOpenFeature(HotUpdateFeatureId) || !ActivityHooks::IsWinScreenOpen() ||
      ActivityHooks::IsPanelOpen(UIStringConfig::DAILY_GIFT_UI) || !IsRunning())
    return;
  const auto* levels = UserLevelDataModelManager::InstanceOrNull();
  if (!levels || levels->GetLevelId() != item_.UnlockLevel()) return;
  if (!start_condition_->IsSatisfied() || Data().HasShowLuckySpinPanel()) return;
  auto* queue = TaskLinkManager::InstanceOrNull();
  if (!queue) return;
  // The callbacks capture this without owning it, so the event must still be alive when the queue
  // runs them.
  queue->InsertTask(std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_LUCKY_SPIN, TaskNamePriorityConfig::TASK_LUCKY_SPIN,
      [this] { return CheckCondition(); }, [this](const TaskItemPtr& task) { ExecuteAction(task); },
      [this](const TaskItemPtr& task) { ExecuteFinish(task); }));
}

void LuckySpinEvent::ExecuteAction(const TaskItemPtr& task) {
  // Asked again because time may pass between queuing and running. Finishing the task here
  // matters: no panel opens that could carry it further.
  if (!ActivityHooks::CanOpenFeature(HotUpdateFeatureId)) return task->SetAsFinish();
  Data().SetHasShowLuckySpinPanel(true);
  Data().SetHasShowLuckySpinToday(true);
  ActivityHooks::ShowPanel(UIStringConfig::LUCKY_SPIN_UI, std::make_shared<NormalTaskUIData>(task));
}

void LuckySpinEvent::OpenDlg() {
  GameEvent::OpenDlg();
  if (ActivityHooks::CanOpenFeature(HotUpdateFeatureId)) {
    ActivityHooks::ShowPanel(UIStringConfig::LUCKY_SPIN_UI, std::make_shared<UIDataBase>());
  } else {
    // No panel opens on this path; the call only prepares the feature.
    ActivityHooks::PrepareFeature(HotUpdateFeatureId);
  }
}

void LuckySpinEvent::EventEnd() {
  GameEvent::EventEnd();
  // Closed before the button is asked to check itself, so it sees the new status.
  SetStatus(EventStatus::Closed);
  if (actBtn()) actBtn()->CheckShow();
}

// A claim count of 0 brings back the whole day, the free spin and the four ad spins after it.
// Unlike ApplyCrossDayReset, it leaves the slots' stages alone.
void LuckySpinEvent::GrantFreeSpinForDebug() {
  Data().SetLuckySpinDailyClaimCount(0);
  Data().SetLuckySpinDailyAdCount(0);
  Data().SetLuckySpinLastFreeTime(0);
}

// Gives back ad spins by lowering the claim count: from 5 with a count of 2 it drops to 3, leaving
// two. It stops at 1, since 0 would bring back the free spin. From 0 it goes up to 1, which counts
// the free spin as used and opens all four ad spins. A count below 1 works as 1.
void LuckySpinEvent::GrantAdSpinForDebug(int count) {
  const int n = std::max(1, count);
  const int claim = Data().LuckySpinDailyClaimCount();
  const int next = claim < 1 ? 1 : std::max(1, claim - n);
  Data().SetLuckySpinDailyClaimCount(next);
  Data().SetLuckySpinDailyAdCount(std::max(0, next - 1));
}

void LuckySpinEvent::FillAdSpinForDebug() {
  Data().SetLuckySpinDailyClaimCount(1);
  Data().SetLuckySpinDailyAdCount(0);
}

// Pays each visible slot from its current stage through the last: a slot at stage 3 pays 3, 4 and
// 5 and counts as one slot and three stages. A slot already at 5 pays that stage once more.
// Afterwards the day's spins are used up. The returned list is the merged total, before unknown
// ids are skipped in the grant.
std::vector<std::pair<int, int>> LuckySpinEvent::ClaimAllRewardsForDebug(int& claimed_slot_count,
                                                                         int& claimed_stage_count) {
  claimed_slot_count = 0;
  claimed_stage_count = 0;
  std::vector<std::pair<int, int>> merged;
  const SaveTogether together;
  for (const LuckySpin& slot : GetVisibleRewardConfigs()) {
    bool slot_counted = false;
    for (int stage = GetCurrentStage(slot.Id); stage <= MAX_REWARD_STAGE; ++stage) {
      if (!MergeStageReward(slot, stage, merged)) continue;
      ++claimed_stage_count;
      slot_counted = true;
    }
    if (slot_counted) ++claimed_slot_count;
    Data().SetLuckySpinRewardStage(slot.Id, MAX_REWARD_STAGE);
  }
  Data().SetLuckySpinDailyClaimCount(MaxDailyClaimCount);
  Data().SetLuckySpinDailyAdCount(MaxDailyAdCount);
  Data().SetLuckySpinLastFreeTime(0);
  GiveMergedRewardsForDebug(merged);
  return merged;
}

// Pays only the current stage of each slot and leaves the day's allowance untouched. A slot whose
// stage grants nothing is not counted and keeps its stage.
std::vector<std::pair<int, int>> LuckySpinEvent::ClaimVisibleStageRewardsForDebug(int& claimed_slot_count) {
  claimed_slot_count = 0;
  std::vector<std::pair<int, int>> merged;
  const SaveTogether together;
  for (const LuckySpin& slot : GetVisibleRewardConfigs()) {
    if (!MergeStageReward(slot, GetCurrentStage(slot.Id), merged)) continue;
    ++claimed_slot_count;
    AdvanceRewardStage(slot.Id);
  }
  GiveMergedRewardsForDebug(merged);
  return merged;
}

void LuckySpinEvent::GiveMergedRewardsForDebug(const std::vector<std::pair<int, int>>& merged) {
  for (const auto& [id, count] : merged) {
    if (count < 1) continue;
    if (IsCatalogueItem(id)) {
      UserPropDataManager::Instance().AddProp(id, count, "Debug", true, false);
    } else {
      DebugUtility::LogWarning(Format("[LuckySpinEvent] 调试发奖跳过不存在的道具：{0}", id));
    }
  }
}

}  // namespace purlwick
