// The collect event's rules on the real desktop host, with a player's saves in a temporary folder and the
// shipped tables, on the injected clock: everything below the screens.
#pragma once

#include <optional>
#include <set>

#include "features/events/collect/model/collect_data.h"
#include "features/events/collect/model/collect_hooks.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "support/player_fixture.h"

namespace purlwick::test {

class CollectFixture : public PlayerFixture {
 protected:
  static constexpr const char* kTimed90 = R"({"ab": {"colletc_switch_3": 2}})";

  CollectFixture();
  ~CollectFixture() override;

  // Starts the game as far as the player's data, ending the previous run (as a kill would) if there is one.
  void Launch(std::string_view host_settings = kTimed90);
  static CollectDataManager& Collect() { return CollectDataManager::Instance(); }
  static CollectData& Record() { return CollectDataManager::Instance().Data(); }
  static CollectUILogic& Logic() { return *LogicManager::Find<CollectUILogic>(); }

  // What the screens were asked to show, by panel name; the ones open now.
  std::vector<std::pair<std::string, UIDataPtr>> shown;
  std::set<std::string> open_panels;
  std::vector<std::string> prepared;
  bool content_ready = true;
};

}  // namespace purlwick::test
