#include "boot/journey_feature.h"

#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "puzzle/page/flow/win_steps.h"

namespace purlwick {
namespace {

JourneyDataManager* Classic() {
  JourneyDataManager* journey = JourneyDataManager::InstanceOrNull();
  return journey && journey->IsBound() ? journey : nullptr;
}

}  // namespace

void JourneyFeature::AddFlowRows() {
  using enum WonLevels;
  WinRows& win = WinRows::Current();
  // After the settlement's description of the level and before the main line's level moves on, so that the
  // unlock reads the level that was won.
  win.result_steps.Add(650, {Any, [](WonLevel&) {
                               if (JourneyDataManager* journey = Classic()) journey->CheckActive();
                             }});
  win.result_steps.Add(660, {MainLine, [](WonLevel&) {
                               JourneyNewDataManager* cycles = JourneyNewDataManager::InstanceOrNull();
                               if (cycles && cycles->IsBound()) cycles->RefreshAtSettlement();
                             }});
}

}  // namespace purlwick
