// The cup's rules on the real desktop host, with a player's saves in a temporary folder and the shipped
// tables, on the injected clock. Panels are recorded rather than shown; each load is answered by `loads`.
#pragma once

#include <optional>
#include <set>

#include "features/events/cup/model/cup_data.h"
#include "features/events/cup/model/cup_hooks.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "framework/tasks/task_link_manager.h"
#include "support/player_fixture.h"

namespace purlwick::test {

class CupFixture : public PlayerFixture {
 protected:
  CupFixture();
  ~CupFixture() override;

  // Starts the game as far as the player's data, ending the previous run (as a kill would) if there is one.
  void Launch();
  // Unlocked at level 14, with its first list.
  void StartList();
  // Runs the popup queue until it is idle.
  void RunQueue() {
    TaskLinkManager::Instance().StartTask();
    StepSeconds(1);
  }
  static FennowCupDataManager& Cup() { return FennowCupDataManager::Instance(); }
  static FennowCupData& Record() { return FennowCupDataManager::Instance().Data(); }
  static RankListData& List() { return Record().curRankList; }
  static FennowCupUILogic& Logic() { return *LogicManager::Find<FennowCupUILogic>(); }
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    for (const auto& [name, data] : shown) names.push_back(name);
    return names;
  }

  std::vector<std::pair<std::string, UIDataPtr>> shown;
  std::set<std::string> open_panels;
  bool loads = true;
  bool home_open = true;
  bool level_has_cup_cats = true;
};

}  // namespace purlwick::test
