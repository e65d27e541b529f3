/*
 * Prepares the saved collect record for a chosen test situation, or feeds a simulated win to
 * OnGameComplete. The setters make sure a period runs, overwrite the reward position and chip
 * count, then save and log. The simulators add up stage or chest costs to find how many chips the
 * level must carry, and leave the settlement to OnGameComplete. All of them work on the one record
 * and run state that CollectState refers to, so each operation starts from what the previous one
 * left.
 */
#include "features/events/collect/model/collect_debug.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/names.h"
#include "features/events/collect/model/collect_periods.h"
#include "features/events/collect/model/collect_settle.h"
#include "features/events/collect/model/collect_stages.h"
#include "features/events/collect/model/collect_tracking.h"
#include "framework/utility/time_utility.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick::collect {
namespace {

constexpr const char* kTag = CollectConst::LogTag;

void LogState(const CollectState& state, const std::string& reason) {
  DebugLogState(state.Data, state.Run, state.Legacy, reason);
}

}  // namespace

// Reads the record and the last settlement without saving. The settlement prints as "null" until a
// level has produced one, and the chest id prints as 0 when there is no current reward.
void DebugLogState(const CollectData& d, const CollectRun& run, CollectLegacyStages& legacy,
                   const std::string& reason) {
  const auto current = GetCurReward(d, legacy);
  std::string last = "null";
  if (const auto& settle = run.LastSettle) {
    last = Format("type={0}, add={1}, before={2}, after={3}, expired={4}, small={5}, rewards={6}, grand={7}",
                  EnumName(settle->ChipType), settle->AddChip, settle->BeforeChip, settle->AfterChip,
                  settle->IsExpired, settle->CanCollectSmallReward, settle->Rewards.size(),
                  settle->NeedGrandPrize);
  }
  DebugUtility::Log(kTag, Format("{0}: start={1}", reason, d.StartTime), Format("actIndex={0}", d.ActIndex),
                    Format("period={0}", d.PeriodIndex), Format("chipType={0}", EnumName(d.ChipType)),
                    Format("chip={0}", d.ChipCount), Format("rewardIndex={0}", d.RewardIndex),
                    Format("ruleVersion={0}", d.RuleVersion), Format("isEndless={0}", IsEndless(d, legacy)),
                    Format("endlessRewardIndex={0}", d.EndlessRewardIndex),
                    Format("endlessChestId={0}", current ? current->EndlessChestId : 0),
                    Format("finishCount={0}", d.FinishActCount), Format("firstUnlock={0}", d.FirstUnlockTime),
                    Format("lifecycleVersion={0}", d.LifecycleVersion),
                    Format("showEntrance={0}", d.HasShowEntrance), Format("welcome={0}", d.HasGuideWelcome),
                    Format("grandPrize={0}", run.HasGrandPrize),
                    Format("waitSettleRefresh={0}", run.WaitSettleRefresh), "lastSettle=" + last);
}

// Needs both a start time and a theme to count a period as started; a record with only one of them
// gets a new initial period, which clears its chips and reward position.
void EnsureDebugActStarted(const CollectState& state) {
  CollectData& data = state.Data;
  if (data.StartTime > 0 && data.ChipType != CollectChipType::NONE) return;
  data.HasShowEntrance = true;
  BeginNewPeriod(state,
                 CollectLifecyclePolicy::CreateInitialPeriod(data.ActIndex, TimeUtility::LocalTimeStamp()));
  state.Save();
}

// Changes the record without saving, so the caller has to save. On failure the rule version has
// already been switched, but the reward position and the grand prize flags are untouched.
bool EnsureDebugEndlessState(const CollectState& state) {
  CollectData& data = state.Data;
  data.RuleVersion = CollectConst::EndlessRuleVersion;
  if (!data.EndlessConfigSnapshot || data.EndlessConfigSnapshot->empty()) SetEndlessConfigSnapshot(data);
  if (data.EndlessConfigSnapshot->empty()) {
    DebugUtility::LogError(kTag, "Debug 切换无尽状态失败：无尽宝箱表为空");
    return false;
  }
  // IsEndless holds once the reward index equals the stage count: with 5 stages, indexes 0 to 4
  // are stages and 5 means the chests.
  data.RewardIndex = StageCount(data, state.Legacy);
  // CheckPeriod reads this flag at rollover, so the period counts as finished although no grand
  // prize was paid here.
  data.HasClaimedGrandPrizeThisPeriod = true;
  state.Run.HasGrandPrize = false;
  return true;
}

void DebugResetData(const CollectState& state) {
  // This refers to the live record, so the values to keep must be copied out before the assignment
  // below replaces it.
  const CollectData& old = state.Data;
  CollectData fresh;
  fresh.HasGuideFirst = old.HasGuideFirst;
  fresh.HasShownCollectTimeTips = old.HasShownCollectTimeTips;
  fresh.CollectTimerMode = old.CollectTimerMode;
  state.Data = std::move(fresh);
  // A pending settlement would make CheckActive return early, so the run state has to be cleared
  // along with the record.
  state.Run.WaitSettleRefresh = false;
  state.Run.HasGrandPrize = false;
  state.Run.LastSettle.reset();
  state.Save();
  LogState(state, "重置收集活动");
}

// Reports the resources as ready, so CheckActive does not wait for content; its checks for a
// pending settlement, the switch and the player's level still apply.
void DebugStartOrRefresh(const CollectState& state) {
  CheckActive(state, true, CollectChipType::NONE);
  LogState(state, "刷新收集活动");
}

void DebugShowWelcomeAgain(const CollectState& state) {
  EnsureDebugActStarted(state);
  // Until MarkWelcome sets this again, GetLevelChipType returns NONE and new levels carry no
  // chips.
  state.Data.HasGuideWelcome = false;
  state.Save();
  LogState(state, "设置欢迎弹窗可再次展示");
}

void DebugSetNearReward(const CollectState& state) {
  EnsureDebugActStarted(state);
  const auto stage = GetCurConfig(state.Data, state.Legacy);
  // A stage that needs 10 chips gets 9; without a current stage the count is 0.
  state.Data.ChipCount = stage ? std::max(0, stage->CollectNum - 1) : 0;
  state.Save();
  LogState(state, "设置为差一点领取当前小奖");
}

// An empty stage list leaves the reward position and chips as they were. Otherwise the last stage
// is taken as the grand prize: with 5 stages the index becomes 4, and a cost of 20 gives 19 chips.
void DebugSetNearGrandPrize(const CollectState& state) {
  EnsureDebugActStarted(state);
  const std::vector<ActivityCollectConfig> configs = GetConfigs(state.Data, state.Legacy);
  if (configs.empty()) {
    DebugUtility::LogWarning(kTag, "设置差一点大奖失败：奖励表为空");
    return;
  }
  state.Data.RewardIndex = static_cast<int>(configs.size()) - 1;
  state.Data.ChipCount = std::max(0, configs.back().CollectNum - 1);
  state.Save();
  LogState(state, "设置为差一点领取大奖");
}

void DebugSetEndlessChest(const CollectState& state, int chest_id, bool near_reward) {
  CollectData& data = state.Data;
  EnsureDebugActStarted(state);
  if (EnsureDebugEndlessState(state)) {
    const int count = static_cast<int>(data.EndlessConfigSnapshot->size());
    // Ids count from 1 and indexes from 0, and an id past the table takes the last chest: id 5 of
    // 3 chests gives index 2.
    if (chest_id >= 1) data.EndlessRewardIndex = std::min(chest_id, count) - 1;
    const auto chest =
        BuildEndlessRewardData(data, state.Legacy, data.EndlessRewardIndex, CollectRewardState::UnLock);
    const int need = chest ? chest->NeedChip : 0;
    // A chest that needs 10 chips gets 9 when near; one that needs 1 or fewer starts at 0.
    data.ChipCount = near_reward && need > 1 ? need - 1 : 0;
  }
  state.Save();
  LogState(state, Format("设置无尽宝箱 config={0}, near={1}", data.EndlessRewardIndex + 1, near_reward));
}

// Chips already held are deducted from the total. With 3 chests, index 2 and a count of 2, the
// loop takes chests 2 and 0; if they cost 10 and 5 and the player holds 4, the level carries 11.
int DebugCompleteEndlessChests(const CollectState& state, int chest_count) {
  CollectData& data = state.Data;
  EnsureDebugActStarted(state);
  if (!EnsureDebugEndlessState(state)) return 0;
  const int n = std::max(1, chest_count);
  const auto& chests = *data.EndlessConfigSnapshot;
  int sum = 0;
  // The modulo starts the table again after its last chest, and each chest counts for at least one
  // chip.
  for (int i = 0; i < n; ++i)
    sum += std::max(1, chests[static_cast<size_t>(data.EndlessRewardIndex + i) % chests.size()].CollectNum);
  const int chip = std::max(0, sum - data.ChipCount);
  DebugCompleteLevel(state, chip);
  LogState(state, Format("模拟领取无尽宝箱 count={0}, chip={1}", n, chip));
  return chip;
}

// Plays the win with the period's own theme; a negative chip count is passed on as 0.
void DebugCompleteLevel(const CollectState& state, int chip) {
  EnsureDebugActStarted(state);
  OnGameComplete(state, state.Data.ChipType, std::max(0, chip), GetCurrentLevelId());
  LogState(state, Format("模拟通关 chip={0}", chip));
}

int DebugCompleteGrandPrizeAndEndlessChest(const CollectState& state) {
  CollectData& data = state.Data;
  DebugSetNearGrandPrize(state);
  data.RuleVersion = CollectConst::EndlessRuleVersion;
  if (!data.EndlessConfigSnapshot || data.EndlessConfigSnapshot->empty()) SetEndlessConfigSnapshot(data);
  if (data.EndlessConfigSnapshot->empty()) return 0;
  const int first_need = data.EndlessConfigSnapshot->front().CollectNum;
  // One chip completes the grand prize stage that was left one short, and the rest pays for the
  // first chest: a cost of 10 gives 11.
  const int chip = first_need < 2 ? 2 : first_need + 1;
  DebugCompleteLevel(state, chip);
  LogState(state, Format("模拟大奖接无尽宝箱 chip={0}", chip));
  return chip;
}

// Held chips are not deducted, unlike in DebugCompleteEndlessChests, so the level carries the full
// cost of every stage it counts.
int DebugCompleteMultiRewardLevel(const CollectState& state, int reward_count) {
  CollectData& data = state.Data;
  EnsureDebugActStarted(state);
  const std::vector<ActivityCollectConfig> configs = GetConfigs(data, state.Legacy);
  const int stages = static_cast<int>(configs.size());
  if (stages == 0) {
    DebugUtility::LogWarning(kTag, "模拟多档顶部结算失败：奖励表为空");
    return 0;
  }
  // A position past the stages, as in the endless part, goes back to the first stage so that the
  // indexes below stay in range.
  if (data.RewardIndex < 0 || data.RewardIndex >= stages) data.RewardIndex = data.ChipCount = 0;
  // Cannot ask for more stages than are left: at index 3 of 5, a request for 4 becomes 2.
  const int n = std::clamp(reward_count, 1, std::max(1, stages - data.RewardIndex));
  int chip = 0;
  for (int i = 0; i < n; ++i)
    chip += std::max(1, configs[static_cast<size_t>(data.RewardIndex + i)].CollectNum);
  OnGameComplete(state, data.ChipType, chip, UserLevelDataModelManager::CurrentLevelOrFirst());
  LogState(state, Format("模拟多档顶部结算 rewardCount={0}, chip={1}", n, chip));
  return chip;
}

// Only backdates the period; the rollover itself is left to a later CheckActive.
void DebugMakeCurrentPeriodExpired(const CollectState& state) {
  CollectData& data = state.Data;
  EnsureDebugActStarted(state);
  const int days = std::max(1, GetPeriodDays(data));
  // With a lifecycle version of 1 or more, the end lands exactly on the present moment, which
  // IsTimeOver already counts as over. Three days move the start back by 259200 seconds.
  data.StartTime = TimeUtility::LocalTimeStamp() - days * CollectLifecyclePolicy::SecondsPerDay;
  data.PeriodDays = days;
  EnsureFirstUnlockTime(data);
  data.ChipType = GetChipType(data.ActIndex);
  state.Save();
  LogState(state, "设置当前周期已过期");
}

}  // namespace purlwick::collect
