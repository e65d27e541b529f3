// Paying a won level. The level's chips pay the stages in order, then the grand prize once per period, then
// endless chests for as long as the period lasts; every reward is in the inventory before anything is
// shown, and the CollectSettleData kept in the run state tells the win screen, the top bar and the reward
// popups what happened. The chips of a level whose period has ended, or changed theme, are shown and not
// counted.
#pragma once

#include "features/events/collect/model/collect_record.h"

namespace purlwick::collect {

void OnGameComplete(const CollectState& state, CollectChipType level_chip_type, int chip, int level_id);
// Releases the period check held back by a settlement of an ended period, and runs it.
void FinishSettle(const CollectState& state);
// A level without a theme runs the period check at once.
void TryRefreshAfterLevel(const CollectState& state, CollectChipType level_chip_type);
bool IsLevelExpired(const CollectData& data, CollectChipType level_chip_type);
// A settlement that counts nothing, for a level played while the content was not ready; `data` may be
// unbound.
void SetDisplayOnlySettleData(CollectRun& run, const CollectData* data, CollectChipType chip_type, int chip);
void FillExpiredSettleForDisplay(CollectSettleData& settle);
// The after-values, and the progress list the top bar animates over: the stages as they are now, the
// endless chests paid, and the chest worked toward.
void FillAfterSettle(const CollectData& data, CollectLegacyStages& legacy, CollectSettleData& settle);

// Inside OnGameComplete: pay what the chips reach, granting each reward as it is paid.
void PayRewards(const CollectState& state, CollectSettleData& settle, int level_id);
void OnRewardSmall(const CollectData& data, const CollectRewardData& reward, int level_id);
void OnRewardBig(const CollectData& data, int level_id);

}  // namespace purlwick::collect
