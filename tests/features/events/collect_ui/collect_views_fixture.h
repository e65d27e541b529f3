// The real game with the collect event running: a period started and welcomed, so that new levels carry
// chips, and its views at hand.
#pragma once

#include "features/events/collect/model/collect_data.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "framework/core/logic_manager.h"
#include "home/popups_fixture.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick::test {

class CollectViewsFixture : public PopupsFixture {
 protected:
  CollectViewsFixture() { Play(R"(host {"ab": {"colletc_switch_3": 2}})"); }

  // A level of the running period, its guide and timer tip seen; `near_reward` leaves one chip short of the
  // first stage.
  void EnterCollectLevel(int level, bool near_reward = false) {
    Enter(level, [near_reward] {
      CollectDataManager& collect = Collect();
      collect.DebugShowWelcomeAgain();
      collect.MarkWelcome();
      collect.SetHasGuideFirst(true);
      collect.MarkCollectTimeTipsShown();
      if (near_reward) collect.DebugSetNearReward();
    });
    UntilPlayable();
  }
  static CollectDataManager& Collect() { return CollectDataManager::Instance(); }
  static CollectUILogic& Logic() { return *LogicManager::Find<CollectUILogic>(); }
  static const MvpLevelConfig& Board() { return Page().Runtime()->Config(); }
};

}  // namespace purlwick::test
