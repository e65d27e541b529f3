/*
 * Turns the chips of a finished level into paid rewards and a settlement for the views.
 * OnGameComplete takes the before-values, then either shows an expired level's chips without
 * counting them, or adds them to the record, lets PayRewards spend them, takes the after-values
 * and saves. The settlement stays in the run state as LastSettle, and an expired one also sets
 * WaitSettleRefresh. FinishSettle must follow once it has been shown, since it clears that flag
 * and runs the period check.
 */
#include "features/events/collect/model/collect_settle.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/names.h"
#include "features/events/collect/model/collect_periods.h"
#include "features/events/collect/model/collect_stages.h"
#include "features/events/collect/model/collect_switches.h"
#include "features/events/collect/model/collect_tracking.h"
#include "framework/utility/time_utility.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/resource_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick::collect {
namespace {

constexpr const char* kTag = CollectConst::LogTag;
constexpr char kSource[] = "collect_activity";

}  // namespace

void OnGameComplete(const CollectState& state, CollectChipType level_chip_type, int chip, int level_id) {
  CollectData& data = state.Data;
  CollectRun& run = state.Run;
  // A repaired record is saved at once, because the expired path below returns without a save of
  // its own.
  if (EnsureStartedPeriodCompatibilityData(data, state.Legacy)) state.Save();
  run.HasGrandPrize = false;
  CollectSettleData settle;
  settle.ChipType = level_chip_type;
  settle.AddChip = std::max(0, chip);
  settle.BeforeChip = data.ChipCount;
  settle.BeforeRewardIndex = GetProgressRewardIndex(data, state.Legacy);
  settle.GrandPrizeCount = GrandPrizeCount();
  // The stages as they stood before paying. FillAfterSettle replaces this list, so it survives
  // only in an expired settlement, where nothing is paid.
  settle.RewardSnapshot = GetRewardDatas(data, state.Legacy);

  if (level_chip_type != CollectChipType::NONE && data.StartTime > 0) {
    if (IsLevelExpired(data, level_chip_type)) {
      settle.IsExpired = true;
      FillExpiredSettleForDisplay(settle);
      run.LastSettle = std::move(settle);
      run.WaitSettleRefresh = true;
      DebugUtility::Log(kTag, "收集活动本关已过期：本关碎片只做结算表现，不计入进度",
                        Format("levelChipType={0}", EnumName(level_chip_type)),
                        Format("curChipType={0}", EnumName(data.ChipType)),
                        Format("addChip={0}", run.LastSettle->AddChip), Format("end={0}", GetEndTime(data)),
                        Format("now={0}", TimeUtility::LocalTimeStamp()));
      return;
    }
    if (chip > 0) {
      // Chips left over from earlier levels count too, so the sum is made before paying. The save
      // waits until PayRewards has moved the chip count, the indices and the claimed flag.
      data.ChipCount += chip;
      PayRewards(state, settle, level_id);
      settle.NeedGrandPrize = run.HasGrandPrize;
      FillAfterSettle(data, state.Legacy, settle);
      run.LastSettle = std::move(settle);
      state.Save();
      return;
    }
  }
  FillAfterSettle(data, state.Legacy, settle);
  run.LastSettle = std::move(settle);
  TryRefreshAfterLevel(state, level_chip_type);
}

void PayRewards(const CollectState& state, CollectSettleData& settle, int level_id) {
  CollectData& data = state.Data;
  const std::vector<ActivityCollectConfig> configs = GetConfigs(data, state.Legacy);
  const int stages = static_cast<int>(configs.size());
  const int index_before = data.RewardIndex;
  // One level can pay several stages. With costs 10 and 20 and 35 chips, the loop leaves 25, then
  // 5, and stops at index 2 because the list has ended. Under the endless rule those 5 chips go on
  // to the chests.
  while (data.RewardIndex >= 0 && data.RewardIndex < stages) {
    const ActivityCollectConfig& stage = configs[static_cast<size_t>(data.RewardIndex)];
    const int need = std::max(1, stage.CollectNum);
    if (data.ChipCount < need) break;
    data.ChipCount -= need;
    CollectRewardData reward = BuildRewardData(data, &stage, data.RewardIndex);
    // RewardIndex moves on only at the end of the loop, so BuildRewardData still sees this stage
    // as UnLock and the state is set by hand.
    reward.State = CollectRewardState::Collected;
    OnRewardSmall(data, reward, level_id);
    settle.Rewards.push_back(std::move(reward));
    settle.CanCollectSmallReward = true;
    ++data.RewardIndex;
  }
  // True only for the level that takes the index past the last stage. An empty stage list never
  // gets in, because the index cannot move.
  if (index_before < stages && data.RewardIndex >= stages) {
    if (!data.HasClaimedGrandPrizeThisPeriod) {
      OnRewardBig(data, level_id);
      data.HasClaimedGrandPrizeThisPeriod = true;
    }
    state.Run.HasGrandPrize = GrandPrizeCount() > 0;
    int total = 0;
    for (const ActivityCollectConfig& stage : configs) total += std::max(0, stage.CollectNum);
    SendCollectStatus(data, 1, total, data.ChipType, GetRewardLayer(data), level_id);
    // The legacy rule ends the period at the grand prize and drops what is left.
    if (!IsEndlessRuleEnabled(data)) data.ChipCount = 0;
  }
  if (!IsEndless(data, state.Legacy)) return;
  const auto& chests = data.EndlessConfigSnapshot;
  if (!chests || chests->empty()) {
    DebugUtility::LogError(kTag, "无尽宝箱配置为空，本局碎片暂不消耗");
    return;
  }
  const int count = static_cast<int>(chests->size());
  // The minimum cost of 1 makes this loop end: a chest that cost 0 would be paid forever. With
  // chests of 5 and 10 and 18 chips from index 0, it leaves 13, then 3, and stops at index 2,
  // which is the first chest again.
  while (true) {
    const auto& chest = (*chests)[static_cast<size_t>(data.EndlessRewardIndex % count)];
    const int need = std::max(1, chest.CollectNum);
    if (data.ChipCount < need) break;
    data.ChipCount -= need;
    std::optional<CollectRewardData> reward =
        BuildEndlessRewardData(data, state.Legacy, data.EndlessRewardIndex, CollectRewardState::Collected);
    OnRewardSmall(data, *reward, level_id);
    settle.Rewards.push_back(std::move(*reward));
    settle.CanCollectSmallReward = true;
    ++data.EndlessRewardIndex;
  }
}

void OnRewardSmall(const CollectData& data, const CollectRewardData& reward, int level_id) {
  for (const CollectRewardItemData& item : reward.Items) {
    UserPropDataManager::Instance().AddProp(item.ItemId, item.Count, kSource, true, false);
    AnalyticsManager::Track512Commit(analyze::CollectReward{.Level = level_id,
                                                            .RewardDouble = 0,
                                                            .RewardId = item.ItemId,
                                                            .RewardLayer = GetRewardLayer(data),
                                                            .RewardNum = item.Count,
                                                            .RewardType = 1,
                                                            .Season = data.ActIndex});
  }
}

void OnRewardBig(const CollectData& data, int level_id) {
  const int count = GrandPrizeCount();
  if (count < 1) return;
  UserPropDataManager::Instance().AddProp(ResourceIdConfig::Coin, count, kSource, true, false);
  AnalyticsManager::Track512Commit(analyze::CollectReward{.Level = level_id,
                                                          .RewardDouble = 0,
                                                          .RewardId = ResourceIdConfig::Coin,
                                                          .RewardLayer = GetRewardLayer(data),
                                                          .RewardNum = count,
                                                          .RewardType = 2,
                                                          .Season = data.ActIndex});
}

void FinishSettle(const CollectState& state) {
  if (!state.Run.WaitSettleRefresh) return;
  DebugUtility::Log(kTag, "收集活动跨期保护解除：开始检查是否刷新到下一周期");
  // Cleared before the check, which would otherwise still be held back. A second call finds the
  // flag false and does nothing.
  state.Run.WaitSettleRefresh = false;
  CheckActive(state, true, CollectChipType::NONE);
}

void TryRefreshAfterLevel(const CollectState& state, CollectChipType level_chip_type) {
  if (level_chip_type != CollectChipType::NONE) return;
  DebugUtility::Log(kTag, "本关无收集主题或已清空主题：尝试检查收集活动周期");
  CheckActive(state, true, CollectChipType::NONE);
}

// The theme test catches a level that outlived its period: a CAKE level settled while the record
// says HAT is expired, even if the running period has time left.
bool IsLevelExpired(const CollectData& data, CollectChipType level_chip_type) {
  return IsTimeOver(data) || level_chip_type != data.ChipType;
}

// Before and after values are equal, and AddChip alone carries the level's chips.
// WaitSettleRefresh is not set here, so this settlement does not by itself make FinishSettle run
// the period check.
void SetDisplayOnlySettleData(CollectRun& run, const CollectData* data, CollectChipType chip_type, int chip) {
  CollectSettleData settle;
  settle.BeforeChip = settle.AfterChip = data ? data->ChipCount : 0;
  settle.BeforeRewardIndex = settle.AfterRewardIndex = data ? data->RewardIndex : 0;
  settle.ChipType = chip_type;
  settle.AddChip = std::max(0, chip);
  settle.IsExpired = true;
  run.LastSettle = std::move(settle);
}

void FillExpiredSettleForDisplay(CollectSettleData& settle) {
  settle.AfterChip = settle.AddChip + settle.BeforeChip;
  settle.AfterRewardIndex = settle.BeforeRewardIndex;
}

// Call it after paying, since it reads the record as it stands. With three stages and the first
// two endless chests paid in this level, the list holds indices 0 to 2, then 3 and 4 for the paid
// chests and 5 for the next one.
void FillAfterSettle(const CollectData& data, CollectLegacyStages& legacy, CollectSettleData& settle) {
  settle.AfterChip = data.ChipCount;
  settle.AfterRewardIndex = GetProgressRewardIndex(data, legacy);
  settle.RewardSnapshot = GetRewardDatas(data, legacy);
  for (const CollectRewardData& reward : settle.Rewards)
    if (reward.IsEndless) settle.RewardSnapshot.push_back(reward);
  if (auto current = GetCurReward(data, legacy); current && current->IsEndless)
    settle.RewardSnapshot.push_back(*current);
}

}  // namespace purlwick::collect
