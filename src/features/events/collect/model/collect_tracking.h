// The collect event's "collect_status" analytics: a period opened (state 0), its stages completed (1), its
// time ran out before the grand prize (2).
#pragma once

#include "features/events/collect/model/collect_record.h"

namespace purlwick::collect {

// The level in play when there is a level page, else the player's main-line level.
int GetCurrentLevelId();
// The season sent is the record's period at the moment of sending. An unknown state sends nothing.
void SendCollectStatus(const CollectData& data, int state, int collect_num, CollectChipType theme,
                       int reward_layer, int level);

}  // namespace purlwick::collect
