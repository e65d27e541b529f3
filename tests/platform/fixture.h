// The platform layer on the real desktop host, with a player's saves in a temporary folder.
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "host/desktop_host.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/hooks.h"
#include "support/framework_fixture.h"

namespace purlwick {

class PlatformTest : public test::FrameworkFixture {
 protected:
  using Texts = std::vector<std::string>;

  PlatformTest();
  ~PlatformTest() override;

  // Starts the game as far as the player's data, ending the previous run if there is one.
  void Launch(std::string_view host_settings = "{}", std::string shortcut = "");
  void Play(double seconds);
  void Change(std::string_view host_settings) { host->Change(Json::Parse(host_settings)); }
  void SetLevel(int level);
  void NextDay() { SetClock(WallClock::Now().AddDays(1)); }
  void SetClock(DateTime local) { WallClock::SetVirtual(local, WallClock::UtcOffset(WallClock::UtcNow())); }

  size_t Sent(std::string_view name, const LoggedRequest::Expected& params = {}) const {
    return host->Requests().Find(name, params).size();
  }
  // The parameters of the latest, as JSON.
  std::string Last(std::string_view name) const;

  // A callback that adds to `calls`, where the screens around an ad also leave their names.
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
  Texts TakeCalls() { return std::exchange(calls, {}); }
  // Errors that a test has not taken fail it.
  std::string TakeErrors() { return std::exchange(errors_, {}); }

  static ADManager& Ads() { return ADManager::Instance(); }
  static AnalyticsManager& Analytics() { return AnalyticsManager::Instance(); }
  static AbTestManager& Ab() { return AbTestManager::Instance(); }

  const std::filesystem::path folder;
  std::optional<DesktopHost> host;
  Texts calls;

 private:
  void Kill();

  std::string errors_;
  ConsoleListener listener_;
};

}  // namespace purlwick
