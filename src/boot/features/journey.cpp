// The journey: its two saved records and its rows in the win's result steps.

#include "boot/registry.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "player/model_names.h"
#include "puzzle/page/flow/win_steps.h"

namespace purlwick::features::journey {

void Register(GameRegistry& game) {
  using Files = ModelStringConfig;
  using enum WonLevels;
  // After the reward bubble's record, before the pinata's, which reads them.
  game.AddDataManager<JourneyDataManager>(1310, Files::JOURNEY_DATA);
  game.AddDataManager<JourneyNewDataManager>(1320, Files::JOURNEY_NEW_DATA);

  WinRows& win = WinRows::Current();
  win.result_steps.Add(650, {Any, [](WonLevel&) {
                               if (auto* journey = JourneyDataManager::InstanceOrNull();
                                   journey && journey->IsBound())
                                 journey->CheckActive();
                             }});
  win.result_steps.Add(660, {MainLine, [](WonLevel&) {
                               auto* cycles = JourneyNewDataManager::InstanceOrNull();
                               if (cycles && cycles->IsBound()) cycles->RefreshAtSettlement();
                             }});
}

}  // namespace purlwick::features::journey
