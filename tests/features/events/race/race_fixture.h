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
#include "framework/utility/time_utility.h"
#include "host/desktop_host.h"
#include "support/framework_fixture.h"

namespace purlwick::test {

class RaceFixture : public FrameworkFixture {
 protected:
  static constexpr const char* kRaceOn = R"({"ab": {"race_switch_1": 1}})";

  RaceFixture();
  ~RaceFixture() override;

  void Launch(std::string_view host_settings = kRaceOn);
  void SetLevel(int level);
  int Stock(int item) const;
  static int64_t Now() { return TimeUtility::LocalTimeStamp(); }
  static void Advance(TimeSpan span) {
    WallClock::SetVirtual(WallClock::Now() + span, WallClock::UtcOffset(WallClock::UtcNow()));
  }
  static void AdvanceSeconds(int64_t seconds) {
    Advance(TimeSpan::FromSeconds(static_cast<double>(seconds)));
  }
  size_t Sent(std::string_view name, const LoggedRequest::Expected& params = {}) const {
    return host->Requests().Find(name, params).size();
  }
  // Unlocked at level 25, with a period started from its welcome and its bots armed.
  void StartPeriod();
  void RunQueue() {
    TaskLinkManager::Instance().StartTask();
    StepSeconds(1);
  }
  std::string TakeErrors() { return std::exchange(errors_, {}); }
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

  std::optional<DesktopHost> host;

 private:
  void Kill();

  std::string errors_;
  ConsoleListener listener_;
};

}  // namespace purlwick::test
