// The settlement half of CollectDataManager: a won level's chips become stage rewards, the grand prize and
// endless chests, granted here before anything is shown; and the developer operations that simulate it.
#include <algorithm>
#include <cstdlib>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/names.h"
#include "config/tables.h"
#include "features/events/collect/model/collect_data.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = CollectConst::LogTag;
constexpr char kSource[] = "collect_activity";

}  // namespace

void CollectDataManager::OnGameComplete(CollectChipType level_chip_type, int chip, int level_id) {
  if (EnsureStartedPeriodCompatibilityData()) Save();
  HasGrandPrize = false;
  CollectSettleData settle;
  settle.ChipType = level_chip_type;
  settle.AddChip = std::max(0, chip);
  settle.BeforeChip = m_Data->ChipCount;
  settle.BeforeRewardIndex = GetProgressRewardIndex();
  settle.GrandPrizeCount = GrandPrizeCount();
  settle.RewardSnapshot = GetRewardDatas();

  if (level_chip_type != CollectChipType::NONE && m_Data->StartTime > 0) {
    if (IsLevelExpired(level_chip_type)) {
      settle.IsExpired = true;
      FillExpiredSettleForDisplay(settle);
      last_settle_ = std::move(settle);
      wait_settle_refresh_ = true;
      DebugUtility::Log(kTag, "收集活动本关已过期：本关碎片只做结算表现，不计入进度",
                        Format("levelChipType={0}", EnumName(level_chip_type)),
                        Format("curChipType={0}", EnumName(m_Data->ChipType)),
                        Format("addChip={0}", last_settle_->AddChip), Format("end={0}", GetEndTime()),
                        Format("now={0}", TimeUtility::LocalTimeStamp()));
      return;
    }
    if (chip > 0) {
      m_Data->ChipCount += chip;
      PayRewards(settle, level_id);
      settle.NeedGrandPrize = HasGrandPrize;
      FillAfterSettle(settle);
      last_settle_ = std::move(settle);
      Save();
      return;
    }
  }
  FillAfterSettle(settle);
  last_settle_ = std::move(settle);
  TryRefreshAfterLevel(level_chip_type);
}

void CollectDataManager::PayRewards(CollectSettleData& settle, int level_id) {
  const std::vector<ActivityCollectConfig> configs = GetConfigs();
  const int stages = static_cast<int>(configs.size());
  const int index_before = m_Data->RewardIndex;
  while (m_Data->RewardIndex >= 0 && m_Data->RewardIndex < stages) {
    const ActivityCollectConfig& stage = configs[static_cast<size_t>(m_Data->RewardIndex)];
    const int need = std::max(1, stage.CollectNum);
    if (m_Data->ChipCount < need) break;
    m_Data->ChipCount -= need;
    CollectRewardData reward = BuildRewardData(&stage, m_Data->RewardIndex);
    reward.State = CollectRewardState::Collected;
    OnRewardSmall(reward, level_id);
    settle.Rewards.push_back(std::move(reward));
    settle.CanCollectSmallReward = true;
    ++m_Data->RewardIndex;
  }
  if (index_before < stages && m_Data->RewardIndex >= stages) {
    if (!m_Data->HasClaimedGrandPrizeThisPeriod) {
      OnRewardBig(level_id);
      m_Data->HasClaimedGrandPrizeThisPeriod = true;
    }
    HasGrandPrize = GrandPrizeCount() > 0;
    int total = 0;
    for (const ActivityCollectConfig& stage : configs) total += std::max(0, stage.CollectNum);
    SendCollectStatus(1, total, m_Data->ChipType, GetRewardLayer(), level_id);
    if (m_Data->RuleVersion < 1) m_Data->ChipCount = 0;
  }
  if (!IsEndlessNoCheck()) return;
  const auto& chests = m_Data->EndlessConfigSnapshot;
  if (!chests || chests->empty()) {
    DebugUtility::LogError(kTag, "无尽宝箱配置为空，本局碎片暂不消耗");
    return;
  }
  const int count = static_cast<int>(chests->size());
  while (true) {
    const auto& chest = (*chests)[static_cast<size_t>(m_Data->EndlessRewardIndex % count)];
    const int need = std::max(1, chest.CollectNum);
    if (m_Data->ChipCount < need) break;
    m_Data->ChipCount -= need;
    std::optional<CollectRewardData> reward =
        BuildEndlessRewardData(m_Data->EndlessRewardIndex, CollectRewardState::Collected);
    OnRewardSmall(*reward, level_id);
    settle.Rewards.push_back(std::move(*reward));
    settle.CanCollectSmallReward = true;
    ++m_Data->EndlessRewardIndex;
  }
}

void CollectDataManager::OnRewardSmall(const CollectRewardData& reward, int level_id) const {
  for (const CollectRewardItemData& item : reward.Items) {
    UserPropDataManager::Instance().AddProp(item.ItemId, item.Count, kSource, true, false);
    AnalyticsManager::Track512Commit(analyze::CollectReward{.Level = level_id,
                                                            .RewardDouble = 0,
                                                            .RewardId = item.ItemId,
                                                            .RewardLayer = GetRewardLayer(),
                                                            .RewardNum = item.Count,
                                                            .RewardType = 1,
                                                            .Season = m_Data->ActIndex});
  }
}

void CollectDataManager::OnRewardBig(int level_id) const {
  const int count = GrandPrizeCount();
  if (count < 1) return;
  UserPropDataManager::Instance().AddProp(ResourceIdConfig::Coin, count, kSource, true, false);
  AnalyticsManager::Track512Commit(analyze::CollectReward{.Level = level_id,
                                                          .RewardDouble = 0,
                                                          .RewardId = ResourceIdConfig::Coin,
                                                          .RewardLayer = GetRewardLayer(),
                                                          .RewardNum = count,
                                                          .RewardType = 2,
                                                          .Season = m_Data->ActIndex});
}

void CollectDataManager::FinishSettle() {
  if (!wait_settle_refresh_) return;
  DebugUtility::Log(kTag, "收集活动跨期保护解除：开始检查是否刷新到下一周期");
  wait_settle_refresh_ = false;
  CheckActive(true, CollectChipType::NONE);
}

void CollectDataManager::TryRefreshAfterLevel(CollectChipType level_chip_type) {
  if (level_chip_type != CollectChipType::NONE) return;
  DebugUtility::Log(kTag, "本关无收集主题或已清空主题：尝试检查收集活动周期");
  CheckActive(true, CollectChipType::NONE);
}

bool CollectDataManager::IsLevelExpired(CollectChipType level_chip_type) const {
  return IsTimeOverNoCheck() || level_chip_type != m_Data->ChipType;
}

void CollectDataManager::SetDisplayOnlySettleData(CollectChipType chip_type, int chip) {
  CollectSettleData settle;
  settle.BeforeChip = settle.AfterChip = m_Data ? m_Data->ChipCount : 0;
  settle.BeforeRewardIndex = settle.AfterRewardIndex = m_Data ? m_Data->RewardIndex : 0;
  settle.ChipType = chip_type;
  settle.AddChip = std::max(0, chip);
  settle.IsExpired = true;
  last_settle_ = std::move(settle);
}

void CollectDataManager::FillExpiredSettleForDisplay(CollectSettleData& settle) {
  settle.AfterChip = settle.AddChip + settle.BeforeChip;
  settle.AfterRewardIndex = settle.BeforeRewardIndex;
}

bool CollectDataManager::OnUIClaimBigReward() { return std::exchange(HasGrandPrize, false); }

int CollectDataManager::GetProgressRewardIndex() const {
  if (IsEndlessNoCheck()) return StageCount() + m_Data->EndlessRewardIndex;
  return m_Data->RewardIndex;
}

std::vector<CollectRewardData> CollectDataManager::GetRewardDatas() const {
  std::vector<CollectRewardData> out;
  const std::vector<ActivityCollectConfig> configs = GetConfigs();
  for (size_t i = 0; i < configs.size(); ++i)
    out.push_back(BuildRewardData(&configs[i], static_cast<int>(i)));
  return out;
}

std::optional<CollectRewardData> CollectDataManager::GetCurReward() const {
  if (IsEndlessNoCheck())
    return BuildEndlessRewardData(m_Data->EndlessRewardIndex, CollectRewardState::UnLock);
  const std::vector<ActivityCollectConfig> configs = GetConfigs();
  const int index = m_Data->RewardIndex;
  if (index < 0 || index >= static_cast<int>(configs.size())) return std::nullopt;
  return BuildRewardData(&configs[static_cast<size_t>(index)], index);
}

CollectRewardState CollectDataManager::GetRewardState(int index) const {
  if (index < m_Data->RewardIndex) return CollectRewardState::Collected;
  return index == m_Data->RewardIndex ? CollectRewardState::UnLock : CollectRewardState::Lock;
}

CollectRewardData CollectDataManager::BuildRewardData(const ActivityCollectConfig* config, int index) const {
  CollectRewardData reward;
  reward.Index = index;
  reward.State = GetRewardState(index);
  if (!config) {
    reward.RewardId = ResourceIdConfig::Coin;
    reward.RewardNum = 10;
    return reward;
  }
  reward.NeedChip = config->CollectNum;
  reward.RewardId = config->RewardId;
  reward.RewardNum = config->RewardNum;
  reward.Items = ParseReward(config->RewardId, config->RewardNum);
  return reward;
}

std::optional<CollectRewardData> CollectDataManager::BuildEndlessRewardData(int endless_index,
                                                                            CollectRewardState state) const {
  const auto& chests = m_Data->EndlessConfigSnapshot;
  if (!chests || chests->empty()) return std::nullopt;
  const auto& chest = (*chests)[static_cast<size_t>(std::abs(endless_index)) % chests->size()];
  CollectRewardData reward;
  reward.Index = endless_index + StageCount();
  reward.State = state;
  reward.IsEndless = true;
  reward.RewardId = 0;
  reward.RewardNum = 1;
  reward.NeedChip = std::max(1, chest.CollectNum);
  reward.EndlessChestId = std::clamp(4 - chest.Id, 1, 3);
  reward.Items = chest.Rewards;
  return reward;
}

std::vector<CollectRewardItemData> CollectDataManager::ParseReward(int reward_id, int reward_num) {
  return {{reward_id, reward_num}};
}

void CollectDataManager::FillAfterSettle(CollectSettleData& settle) const {
  settle.AfterChip = m_Data->ChipCount;
  settle.AfterRewardIndex = GetProgressRewardIndex();
  settle.RewardSnapshot = GetRewardDatas();
  for (const CollectRewardData& reward : settle.Rewards)
    if (reward.IsEndless) settle.RewardSnapshot.push_back(reward);
  if (auto current = GetCurReward(); current && current->IsEndless) settle.RewardSnapshot.push_back(*current);
}

// Developer operations.

void CollectDataManager::DebugLogState(const std::string& reason) const {
  const auto current = GetCurReward();
  std::string last = "null";
  if (last_settle_) {
    last = Format("type={0}, add={1}, before={2}, after={3}, expired={4}, small={5}, rewards={6}, grand={7}",
                  EnumName(last_settle_->ChipType), last_settle_->AddChip, last_settle_->BeforeChip,
                  last_settle_->AfterChip, last_settle_->IsExpired, last_settle_->CanCollectSmallReward,
                  last_settle_->Rewards.size(), last_settle_->NeedGrandPrize);
  }
  const CollectData& d = *m_Data;
  DebugUtility::Log(kTag, Format("{0}: start={1}", reason, d.StartTime), Format("actIndex={0}", d.ActIndex),
                    Format("period={0}", d.PeriodIndex), Format("chipType={0}", EnumName(d.ChipType)),
                    Format("chip={0}", d.ChipCount), Format("rewardIndex={0}", d.RewardIndex),
                    Format("ruleVersion={0}", d.RuleVersion), Format("isEndless={0}", IsEndlessNoCheck()),
                    Format("endlessRewardIndex={0}", d.EndlessRewardIndex),
                    Format("endlessChestId={0}", current ? current->EndlessChestId : 0),
                    Format("finishCount={0}", d.FinishActCount), Format("firstUnlock={0}", d.FirstUnlockTime),
                    Format("lifecycleVersion={0}", d.LifecycleVersion),
                    Format("showEntrance={0}", d.HasShowEntrance), Format("welcome={0}", d.HasGuideWelcome),
                    Format("grandPrize={0}", HasGrandPrize),
                    Format("waitSettleRefresh={0}", wait_settle_refresh_), "lastSettle=" + last);
}

void CollectDataManager::EnsureDebugActStarted() {
  if (m_Data->StartTime > 0 && m_Data->ChipType != CollectChipType::NONE) return;
  m_Data->HasShowEntrance = true;
  BeginNewPeriod(
      CollectLifecyclePolicy::CreateInitialPeriod(m_Data->ActIndex, TimeUtility::LocalTimeStamp()));
  Save();
}

bool CollectDataManager::EnsureDebugEndlessState() {
  m_Data->RuleVersion = CollectConst::EndlessRuleVersion;
  if (!m_Data->EndlessConfigSnapshot || m_Data->EndlessConfigSnapshot->empty()) SetEndlessConfigSnapshot();
  if (m_Data->EndlessConfigSnapshot->empty()) {
    DebugUtility::LogError(kTag, "Debug 切换无尽状态失败：无尽宝箱表为空");
    return false;
  }
  m_Data->RewardIndex = StageCount();
  m_Data->HasClaimedGrandPrizeThisPeriod = true;
  HasGrandPrize = false;
  return true;
}

void CollectDataManager::DebugResetData() {
  const CollectData& old = *m_Data;
  CollectData fresh;
  fresh.HasGuideFirst = old.HasGuideFirst;
  fresh.HasShownCollectTimeTips = old.HasShownCollectTimeTips;
  fresh.CollectTimerMode = old.CollectTimerMode;
  *m_Data = std::move(fresh);
  wait_settle_refresh_ = false;
  HasGrandPrize = false;
  last_settle_.reset();
  Save();
  DebugLogState("重置收集活动");
}

void CollectDataManager::DebugStartOrRefresh() {
  CheckActive(true, CollectChipType::NONE);
  DebugLogState("刷新收集活动");
}

void CollectDataManager::DebugShowWelcomeAgain() {
  EnsureDebugActStarted();
  m_Data->HasGuideWelcome = false;
  Save();
  DebugLogState("设置欢迎弹窗可再次展示");
}

void CollectDataManager::DebugSetNearReward() {
  EnsureDebugActStarted();
  const auto stage = GetCurConfig();
  m_Data->ChipCount = stage ? std::max(0, stage->CollectNum - 1) : 0;
  Save();
  DebugLogState("设置为差一点领取当前小奖");
}

void CollectDataManager::DebugSetNearGrandPrize() {
  EnsureDebugActStarted();
  const std::vector<ActivityCollectConfig> configs = GetConfigs();
  if (configs.empty()) {
    DebugUtility::LogWarning(kTag, "设置差一点大奖失败：奖励表为空");
    return;
  }
  m_Data->RewardIndex = static_cast<int>(configs.size()) - 1;
  m_Data->ChipCount = std::max(0, configs.back().CollectNum - 1);
  Save();
  DebugLogState("设置为差一点领取大奖");
}

void CollectDataManager::DebugSetEndlessChest(int chest_id, bool near_reward) {
  EnsureDebugActStarted();
  if (EnsureDebugEndlessState()) {
    const int count = static_cast<int>(m_Data->EndlessConfigSnapshot->size());
    if (chest_id >= 1) m_Data->EndlessRewardIndex = std::min(chest_id, count) - 1;
    const auto chest = BuildEndlessRewardData(m_Data->EndlessRewardIndex, CollectRewardState::UnLock);
    const int need = chest ? chest->NeedChip : 0;
    m_Data->ChipCount = near_reward && need > 1 ? need - 1 : 0;
  }
  Save();
  DebugLogState(Format("设置无尽宝箱 config={0}, near={1}", m_Data->EndlessRewardIndex + 1, near_reward));
}

int CollectDataManager::DebugCompleteEndlessChests(int chest_count) {
  EnsureDebugActStarted();
  if (!EnsureDebugEndlessState()) return 0;
  const int n = std::max(1, chest_count);
  const auto& chests = *m_Data->EndlessConfigSnapshot;
  int sum = 0;
  for (int i = 0; i < n; ++i)
    sum +=
        std::max(1, chests[static_cast<size_t>(m_Data->EndlessRewardIndex + i) % chests.size()].CollectNum);
  const int chip = std::max(0, sum - m_Data->ChipCount);
  DebugCompleteLevel(chip);
  DebugLogState(Format("模拟领取无尽宝箱 count={0}, chip={1}", n, chip));
  return chip;
}

void CollectDataManager::DebugCompleteLevel(int chip) {
  EnsureDebugActStarted();
  OnGameComplete(m_Data->ChipType, std::max(0, chip), GetCurrentLevelId());
  DebugLogState(Format("模拟通关 chip={0}", chip));
}

int CollectDataManager::DebugCompleteGrandPrizeAndEndlessChest() {
  DebugSetNearGrandPrize();
  m_Data->RuleVersion = CollectConst::EndlessRuleVersion;
  if (!m_Data->EndlessConfigSnapshot || m_Data->EndlessConfigSnapshot->empty()) SetEndlessConfigSnapshot();
  if (m_Data->EndlessConfigSnapshot->empty()) return 0;
  const int first_need = m_Data->EndlessConfigSnapshot->front().CollectNum;
  const int chip = first_need < 2 ? 2 : first_need + 1;
  DebugCompleteLevel(chip);
  DebugLogState(Format("模拟大奖接无尽宝箱 chip={0}", chip));
  return chip;
}

int CollectDataManager::DebugCompleteMultiRewardLevel(int reward_count) {
  EnsureDebugActStarted();
  const std::vector<ActivityCollectConfig> configs = GetConfigs();
  const int stages = static_cast<int>(configs.size());
  if (stages == 0) {
    DebugUtility::LogWarning(kTag, "模拟多档顶部结算失败：奖励表为空");
    return 0;
  }
  if (m_Data->RewardIndex < 0 || m_Data->RewardIndex >= stages) m_Data->RewardIndex = m_Data->ChipCount = 0;
  const int n = std::clamp(reward_count, 1, std::max(1, stages - m_Data->RewardIndex));
  int chip = 0;
  for (int i = 0; i < n; ++i)
    chip += std::max(1, configs[static_cast<size_t>(m_Data->RewardIndex + i)].CollectNum);
  OnGameComplete(m_Data->ChipType, chip, UserLevelDataModelManager::CurrentLevelOrFirst());
  DebugLogState(Format("模拟多档顶部结算 rewardCount={0}, chip={1}", n, chip));
  return chip;
}

void CollectDataManager::DebugMakeCurrentPeriodExpired() {
  EnsureDebugActStarted();
  const int days = std::max(1, GetPeriodDays());
  m_Data->StartTime = TimeUtility::LocalTimeStamp() - days * CollectLifecyclePolicy::SecondsPerDay;
  m_Data->PeriodDays = days;
  EnsureFirstUnlockTime();
  m_Data->ChipType = GetChipType(m_Data->ActIndex);
  Save();
  DebugLogState("设置当前周期已过期");
}

}  // namespace purlwick
