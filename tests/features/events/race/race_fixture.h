// The race's rules on the real desktop host, with a player's saves in a temporary folder and the shipped
// tables, on the injected clock (a Monday, 15:00 local). Panels are recorded rather than shown; each load
// is answered by `loads`.
#pragma once

#include <optional>
#include <set>

#include "features/events/race/model/race_data.h"
#include "features/events/race/model/race_hooks.h"
#include "features/events/race/model/race_ui_logic.h"
#include "framework/tasks/task_link_manager.h"
#include "support/player_fixture.h"

namespace purlwick::test {

class RaceFixture : public PlayerFixture {
 protected:
  static constexpr const char* kRaceOn = R"({"ab": {"race_switch_1": 1}})";

  RaceFixture();
  ~RaceFixture() override;

  void Launch(std::string_view host_settings = kRaceOn);
  static void AdvanceSeconds(int64_t seconds) {
    Advance(TimeSpan::FromSeconds(static_cast<double>(seconds)));
  }
  // Unlocked at level 25, with a period started from its welcome and its bots armed.
  void StartPeriod();
  void RunQueue() {
    TaskLinkManager::Instance().StartTask();
    StepSeconds(1);
  }
  static FennowFlightDataManager& Race() { return FennowFlightDataManager::Instance(); }
  static FennowFlightData& Record() { return FennowFlightDataManager::Instance().Data(); }
  static RaceData& Cur() { return Record().curRace; }
  static FennowFlightUILogic& Logic() { return *LogicManager::Find<FennowFlightUILogic>(); }
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    for (const auto& [name, data] : shown) names.push_back(name);
    return names;
  }
  // The bots, slowest-proof: each steps once per `seconds`.
  static void SetBotPace(int seconds) {
    for (PlayerData& row : Cur().dataList)
      if (!row.isSelf) row.botAutoAddSeconds = seconds;
  }

  std::vector<std::pair<std::string, UIDataPtr>> shown;
  std::set<std::string> open_panels;
  bool loads = true;
  bool home_open = true;
};

}  // namespace purlwick::test
