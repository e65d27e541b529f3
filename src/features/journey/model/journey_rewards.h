// What the classic and the themed journey do alike with a won level: the encouragement line, turning a
// reward row into a chest, and granting an opened chest.
#pragma once

#include <optional>
#include <string_view>

#include "config/journey.h"
#include "features/journey/model/journey_records.h"

namespace purlwick {

// Picks the win panel's encouragement line from the first start and the stars.
void ChooseJourneyEncouragement(JourneyTempData& temp);

// The chest of one reward row: its usable items, or nothing when the row has no star target or no item
// left. With `log`, each refused item and a refused row are logged.
std::optional<JourneyRewardSnapshot> MakeJourneyRewardSnapshot(const cfg::Activity::JourneyReward& row,
                                                               bool log);

// The chest `snapshot` opened as the `rewardTimes` + 1st; empty when it has no usable item.
JourneyRewardBatch MakeJourneyRewardBatch(const JourneyRewardSnapshot& snapshot, int rewardTimes);

// Items go into the inventory and `temp.Rewards`; papers are allocated from `paperIndex` into
// `pendingPapers` and `temp.Papers`. A paper that cannot be allocated is skipped with `allocationError`.
// Saves nothing itself.
void GrantJourneyRewardBatch(const JourneyRewardBatch& batch, int& paperIndex,
                             std::vector<int>& pendingPapers, JourneyTempData& temp,
                             std::string_view allocationError);

void TrackJourneyBoxOpen(int configId);

}  // namespace purlwick
