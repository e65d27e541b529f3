/*
 * Supplies the period's stage list and turns stages and endless chests into rewards for display
 * and payment. The two loaders read a config table, and the snapshot setters copy a list into the
 * record. From then on GetConfigs answers from the record, so a table changed later leaves a
 * running period as it was. The stage functions build on GetConfigs. Progress sits in two
 * counters, RewardIndex for stages and EndlessRewardIndex for chests, which GetProgressRewardIndex
 * joins into one.
 */
#include "features/events/collect/model/collect_stages.h"

#include <algorithm>
#include <cstdlib>

#include "base/debug_utility.h"
#include "base/format.h"
#include "config/tables.h"
#include "features/events/collect/model/collect_periods.h"
#include "features/events/collect/model/collect_switches.h"
#include "framework/config/config_load_manager.h"
#include "player/resource_ids.h"

namespace purlwick::collect {
namespace {

constexpr const char* kTag = CollectConst::LogTag;

std::vector<ActivityCollectConfig> ReadStages(const cfg::Activity::TbCollectStage& table) {
  std::vector<ActivityCollectConfig> out;
  for (const auto& row : table.DataList())
    out.push_back({row.Id, row.CollectNum, row.RewardId, row.RewardNum});
  return out;
}

// Which table each reward kind reads its stages from, and the version its snapshot is stamped with.
struct RewardTableSource {
  CollectRewardTableKind Kind;
  int Version;
  cfg::Activity::TbCollectStage cfg::Tables::* Table;
};

// The version names the family of tables, not the layer: both standard tables carry 2, both switch
// tables 3 and both timed ones 4. A kind without a row here yields version 0 and no stages.
constexpr RewardTableSource kRewardTables[] = {
    {CollectRewardTableKind::StandardFirst, CollectConst::CurrentConfigVersion,
     &cfg::Tables::TbActivityCollectNew},
    {CollectRewardTableKind::StandardLater, CollectConst::CurrentConfigVersion,
     &cfg::Tables::TbActivityCollect2New},
    {CollectRewardTableKind::Switch2First, CollectConst::CollectSwitch2ConfigVersion,
     &cfg::Tables::TbcollectReward5},
    {CollectRewardTableKind::Switch2Later, CollectConst::CollectSwitch2ConfigVersion,
     &cfg::Tables::TbcollectReward6},
    {CollectRewardTableKind::TimedFirst, CollectConst::TimedCollectConfigVersion,
     &cfg::Tables::TbcollectReward7},
    {CollectRewardTableKind::TimedLater, CollectConst::TimedCollectConfigVersion,
     &cfg::Tables::TbcollectReward8},
};

}  // namespace

int GetRewardLayer(const CollectData& data) { return data.FinishActCount < 1 ? 1 : 2; }

ConfigSourceResult LoadCurrentSourceConfigs(int layer, CollectLevelTimerMode timer_mode) {
  const int resolved = layer < 2 ? 1 : 2;
  const CollectRewardTableKind kind =
      CollectLevelTimerPolicy::ResolveRewardTable(timer_mode, resolved, IsCollectSwitch2());
  ConfigSourceResult result{resolved, 0, {}};
  const auto* source = std::ranges::find(kRewardTables, kind, &RewardTableSource::Kind);
  if (source == std::end(kRewardTables)) return result;
  result.Version = source->Version;
  // The version is already set, so without loaded tables the answer has a real version and an
  // empty list. The -> binds tighter than ->*, so this reads the table member that source->Table
  // points to.
  if (const cfg::Tables* tables = ConfigLoadManager::TablesOrNull())
    result.Configs = ReadStages(tables->*source->Table);
  return result;
}

ConfigSourceResult LoadLegacySourceConfigs(CollectLegacyStages& legacy, int layer) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  auto& cache = layer > 1 ? legacy.Layer2 : legacy.Layer1;
  // The cache is filled only once the tables are loaded. Until then a call gives an empty list and
  // the next one tries again.
  if (!cache && tables)
    cache = ReadStages(layer > 1 ? tables->TbActivityCollect2 : tables->TbActivityCollect);
  return {layer > 1 ? 2 : 1, CollectConst::LegacyConfigVersion,
          cache.value_or(std::vector<ActivityCollectConfig>{})};
}

void SetConfigSnapshot(CollectData& data, int layer, int version,
                       const std::vector<ActivityCollectConfig>& configs) {
  data.ConfigLayer = layer;
  data.ConfigVersion = version;
  // Replaces an older snapshot. Even an empty one satisfies HasConfigSnapshot when the version is
  // above 0, so GetConfigs then returns no stages rather than reading a legacy table.
  auto& snapshot = data.ConfigSnapshot.emplace();
  for (const ActivityCollectConfig& stage : configs)
    snapshot.push_back({stage.CollectNum, stage.RewardId, stage.RewardNum});
  if (configs.empty()) {
    DebugUtility::LogError(kTag, "收集活动配置快照为空", Format("layer={0}", layer),
                           Format("version={0}", version), Format("start={0}", data.StartTime),
                           Format("actIndex={0}", data.ActIndex));
  }
}

void SetEndlessConfigSnapshot(CollectData& data) {
  // Missing tables and an empty table both leave a snapshot that is present but has no chests, so
  // readers must test for both cases, as PayRewards and BuildEndlessRewardData do.
  auto& snapshot = data.EndlessConfigSnapshot.emplace();
  if (const cfg::Tables* tables = ConfigLoadManager::TablesOrNull()) {
    for (const auto& row : tables->TbcollectRewardEndless.DataList()) {
      CollectEndlessRewardSnapshotItem item{row.Id, row.CollectNum, {}};
      for (const cfg::AwardItem& award : row.Reward) item.Rewards.push_back({award.ItemID, award.ItemCnt});
      snapshot.push_back(std::move(item));
    }
  }
  if (snapshot.empty()) DebugUtility::LogError(kTag, "新周期开启失败：无尽宝箱配置表为空");
}

// Both parts are needed: a list stored with version 0, the default, counts as missing.
bool HasConfigSnapshot(const CollectData& data) {
  return data.ConfigSnapshot.has_value() && data.ConfigVersion > 0;
}

std::vector<ActivityCollectConfig> GetConfigs(const CollectData& data, CollectLegacyStages& legacy) {
  if (HasConfigSnapshot(data)) {
    std::vector<ActivityCollectConfig> out;
    int id = 0;
    for (const CollectRewardSnapshotItem& item : *data.ConfigSnapshot)
      out.push_back({++id, item.CollectNum, item.RewardId, item.RewardNum});
    return out;
  }
  // Before the first period the views show the current table; its timer mode is still None.
  if (data.StartTime < 1)
    return LoadCurrentSourceConfigs(GetRewardLayer(data), PeriodCollectTimerMode(data)).Configs;
  // Reached only by a started period without a usable snapshot. The layer then comes from
  // FinishActCount as it is now, not from ConfigLayer.
  DebugUtility::LogWarning(kTag, "收集活动已开始但缺少配置快照：临时读取旧表，调用方应先显式补齐快照");
  return LoadLegacySourceConfigs(legacy, GetRewardLayer(data)).Configs;
}

int StageCount(const CollectData& data, CollectLegacyStages& legacy) {
  return static_cast<int>(GetConfigs(data, legacy).size());
}

std::optional<ActivityCollectConfig> GetCurConfig(const CollectData& data, CollectLegacyStages& legacy) {
  const std::vector<ActivityCollectConfig> configs = GetConfigs(data, legacy);
  const int index = data.RewardIndex;
  if (index < 0 || index >= static_cast<int>(configs.size())) return std::nullopt;
  return configs[static_cast<size_t>(index)];
}

int GetNeedChip(const CollectData& data, CollectLegacyStages& legacy) {
  const auto stage = GetCurConfig(data, legacy);
  return stage ? std::max(0, stage->CollectNum) : 0;
}

// Paid stages count at their full cost, plus the chips not yet spent. With costs 10, 20 and 30,
// RewardIndex 2 and 7 chips, the sum is 10 + 20 + 7 = 37. The index is clamped to the list, so the
// loop cannot read past its end.
int GetCollectStatusNum(const CollectData& data, CollectLegacyStages& legacy) {
  const std::vector<ActivityCollectConfig> configs = GetConfigs(data, legacy);
  const int end = std::min(std::max(data.RewardIndex, 0), static_cast<int>(configs.size()));
  int sum = 0;
  for (int i = 0; i < end; ++i) sum += std::max(0, configs[static_cast<size_t>(i)].CollectNum);
  if (data.ChipCount >= 0) sum += data.ChipCount;
  return sum;
}

// With RewardIndex 2, stages 0 and 1 are Collected, 2 is UnLock and 3 onward are Lock. UnLock
// therefore means the stage being worked toward, not one already paid.
CollectRewardState GetRewardState(const CollectData& data, int index) {
  if (index < data.RewardIndex) return CollectRewardState::Collected;
  return index == data.RewardIndex ? CollectRewardState::UnLock : CollectRewardState::Lock;
}

CollectRewardData BuildRewardData(const CollectData& data, const ActivityCollectConfig* config, int index) {
  CollectRewardData reward;
  reward.Index = index;
  reward.State = GetRewardState(data, index);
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

std::optional<CollectRewardData> BuildEndlessRewardData(const CollectData& data, CollectLegacyStages& legacy,
                                                        int endless_index, CollectRewardState state) {
  const auto& chests = data.EndlessConfigSnapshot;
  if (!chests || chests->empty()) return std::nullopt;
  // The index counts on without wrapping, and the remainder picks the chest. With three stages,
  // three chests and index 4, this is the second chest, shown at Index 7.
  const auto& chest = (*chests)[static_cast<size_t>(std::abs(endless_index)) % chests->size()];
  CollectRewardData reward;
  reward.Index = endless_index + StageCount(data, legacy);
  reward.State = state;
  reward.IsEndless = true;
  // A chest can hold several items, so its contents are in Items and RewardId stays 0.
  reward.RewardId = 0;
  reward.RewardNum = 1;
  reward.NeedChip = std::max(1, chest.CollectNum);
  // Table ids 1, 2, 3 show the chest pictures 3, 2, 1.
  reward.EndlessChestId = std::clamp(4 - chest.Id, 1, 3);
  reward.Items = chest.Rewards;
  return reward;
}

// Wraps a stage's single reward as a list, so OnRewardSmall can grant stages and chests in the
// same way.
std::vector<CollectRewardItemData> ParseReward(int reward_id, int reward_num) {
  return {{reward_id, reward_num}};
}

std::vector<CollectRewardData> GetRewardDatas(const CollectData& data, CollectLegacyStages& legacy) {
  std::vector<CollectRewardData> out;
  const std::vector<ActivityCollectConfig> configs = GetConfigs(data, legacy);
  for (size_t i = 0; i < configs.size(); ++i)
    out.push_back(BuildRewardData(data, &configs[i], static_cast<int>(i)));
  return out;
}

std::optional<CollectRewardData> GetCurReward(const CollectData& data, CollectLegacyStages& legacy) {
  // Asked first, because in the endless phase RewardIndex is past the stages and the code below
  // would give none.
  if (IsEndless(data, legacy))
    return BuildEndlessRewardData(data, legacy, data.EndlessRewardIndex, CollectRewardState::UnLock);
  const std::vector<ActivityCollectConfig> configs = GetConfigs(data, legacy);
  const int index = data.RewardIndex;
  if (index < 0 || index >= static_cast<int>(configs.size())) return std::nullopt;
  return BuildRewardData(data, &configs[static_cast<size_t>(index)], index);
}

// With three stages and EndlessRewardIndex 2 this gives 5, the same number that
// BuildEndlessRewardData puts in Index for that chest.
int GetProgressRewardIndex(const CollectData& data, CollectLegacyStages& legacy) {
  if (IsEndless(data, legacy)) return StageCount(data, legacy) + data.EndlessRewardIndex;
  return data.RewardIndex;
}

}  // namespace purlwick::collect
