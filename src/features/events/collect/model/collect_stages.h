// The period's stage list and the rewards the views show from it. A period freezes its list into the record
// when it starts (the stage snapshot and the endless chest snapshot); before the first period the views read
// the current table, and a period started before snapshots existed reads a legacy table until it is
// repaired. The progress runs through the stages, then through the endless chests, which repeat.
#pragma once

#include <optional>
#include <vector>

#include "features/events/collect/model/collect_record.h"
#include "puzzle/rules/collect_timer.h"

namespace purlwick::collect {

// The answer of a table read: the layer and the config version it stands for, and its stages.
struct ConfigSourceResult {
  int Layer = 0;
  int Version = 0;
  std::vector<ActivityCollectConfig> Configs;
};

// 1 until a period's grand prize has been won, then 2: the later tables ask for more.
int GetRewardLayer(const CollectData& data);

// The table that the timer mode, the layer and the second switch choose, read in file order.
ConfigSourceResult LoadCurrentSourceConfigs(int layer, CollectLevelTimerMode timer_mode);
// The legacy table of a layer, read once into `legacy`.
ConfigSourceResult LoadLegacySourceConfigs(CollectLegacyStages& legacy, int layer);

// Freeze a stage list (without its ids) or the endless chest table into the record. An empty one is
// stored all the same, and logged.
void SetConfigSnapshot(CollectData& data, int layer, int version,
                       const std::vector<ActivityCollectConfig>& configs);
void SetEndlessConfigSnapshot(CollectData& data);
bool HasConfigSnapshot(const CollectData& data);

// A fresh list on every call; ids are 1-based positions in the snapshot.
std::vector<ActivityCollectConfig> GetConfigs(const CollectData& data, CollectLegacyStages& legacy);
int StageCount(const CollectData& data, CollectLegacyStages& legacy);
// The stage at RewardIndex, if the index lies in the list.
std::optional<ActivityCollectConfig> GetCurConfig(const CollectData& data, CollectLegacyStages& legacy);
int GetNeedChip(const CollectData& data, CollectLegacyStages& legacy);
// The chips gathered in the period so far, for "collect_status".
int GetCollectStatusNum(const CollectData& data, CollectLegacyStages& legacy);

// Rewards as the views see them.
CollectRewardState GetRewardState(const CollectData& data, int index);
// No stage gives the placeholder of ten coins with no items.
CollectRewardData BuildRewardData(const CollectData& data, const ActivityCollectConfig* config, int index);
// Chest `endless_index` of the repeating endless list; none without an endless snapshot.
std::optional<CollectRewardData> BuildEndlessRewardData(const CollectData& data, CollectLegacyStages& legacy,
                                                        int endless_index, CollectRewardState state);
std::vector<CollectRewardItemData> ParseReward(int reward_id, int reward_num);
std::vector<CollectRewardData> GetRewardDatas(const CollectData& data, CollectLegacyStages& legacy);
// The reward the player works toward now: the next stage, or in the endless phase the next chest.
std::optional<CollectRewardData> GetCurReward(const CollectData& data, CollectLegacyStages& legacy);
// Stages and endless chests counted in one run.
int GetProgressRewardIndex(const CollectData& data, CollectLegacyStages& legacy);

}  // namespace purlwick::collect
