// The collect event: its saved record.

#include "boot/registry.h"
#include "features/events/collect/model/collect_data.h"
#include "player/model_names.h"

namespace purlwick::features::collect {

void Register(GameRegistry& game) {
  // After the win streak's record, before the daily missions'.
  game.AddDataManager<CollectDataManager>(935, ModelStringConfig::COLLECT_ACT_DATA);
}

}  // namespace purlwick::features::collect
