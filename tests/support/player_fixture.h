// The base of the feature model fixtures: the platform and the core player records on the real desktop host
// (player_host.h), with a player's saves in a temporary folder, the shipped tables and the injected clock.
// Error lines are gathered as they are logged, and any that a test has not taken fails it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/utility/time_utility.h"
#include "host/desktop_host.h"
#include "platform/ab/fixed_switches.h"
#include "player/hooks.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "support/framework_fixture.h"
#include "support/player_host.h"

namespace purlwick::test {

class PlayerFixture : public FrameworkFixture {
 protected:
  PlayerFixture()
      : listener_([this](const ConsoleLine& line) {
          if (line.kind == LogKind::Error || line.kind == LogKind::Exception) errors_ += line.text + "\n";
        }) {}
  // A fixture whose hooks reach its own members ends the run in its own destructor, while they are there.
  ~PlayerFixture() override {
    StopPlayerHost(host);
    FixedSwitches::Current() = {};
    PlayerHooks::Current() = {};
    EXPECT_EQ(errors_, "");
  }

  // Ends the run as a kill does: managers and host gone, hooks unplugged. A fixture that plugs more
  // unplugs it here too.
  virtual void Kill() { StopPlayerHost(host); }
  // Ends the previous run (as a kill would) if there is one, and starts the host and the core records on
  // these settings; the fixture adds its own managers after.
  void StartHost(std::string_view host_settings) {
    Kill();
    Relaunch();
    StartPlayerHost(host, host_settings);
  }

  void SetLevel(int level) {
    UserLevelDataModelManager::Instance().LevelData()->PurlwickCurrentLevel = level - 1;
    UserLevelDataModelManager::Instance().SaveData();
  }
  int Stock(int item) const { return UserPropDataManager::Instance().GetRemainCount(item); }
  static int64_t Now() { return TimeUtility::LocalTimeStamp(); }
  static void Advance(TimeSpan span) {
    WallClock::SetVirtual(WallClock::Now() + span, WallClock::UtcOffset(WallClock::UtcNow()));
  }
  size_t Sent(std::string_view name, const LoggedRequest::Expected& params = {}) const {
    return host->Requests().Find(name, params).size();
  }
  std::string TakeErrors() { return std::exchange(errors_, {}); }

  std::optional<DesktopHost> host;

 private:
  std::string errors_;
  ConsoleListener listener_;
};

}  // namespace purlwick::test
