// The platform and the core player records on the real desktop host, without the scene: what the feature
// model tests start before their own data managers. Header-only so each test program takes just what it
// links.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "base/json.h"
#include "framework/core/singleton_manager.h"
#include "host/desktop_host.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/hooks.h"
#include "platform/lower_layers.h"
#include "platform/sdk/zu_base.h"
#include "platform/session/base_master.h"
#include "player/data_manager.h"
#include "player/model_names.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "player/user_settings_data_manager.h"

namespace purlwick::test {

// Ends a run as a kill does: managers and host gone, hooks unplugged, nothing flushed beyond what was
// written.
inline void StopPlayerHost(std::optional<DesktopHost>& host) {
  DataManager::ReleaseAll();
  SingletonManager::ReleaseAll();
  host.reset();
  PlatformHooks::Current() = {};
  StartupFlags::Current() = {};
}

// Starts the host with these options, and the platform on it: the SDK, analytics, ads and A/B values.
inline void StartPlatformHost(std::optional<DesktopHost>& host, HostOptions options) {
  host.emplace(std::move(options));
  ConnectPlatformToLowerLayers();
  BaseMaster::Init();
  ZuBase::Init();
  SingletonManager::CreateSingleton<AnalyticsManager>();
  SingletonManager::CreateSingleton<ADManager>();
  SingletonManager::CreateSingleton<AbTestManager>();
  AbTestManager::Instance().Init();
}

// Starts the host with these settings, the platform and the four core player records.
inline void StartPlayerHost(std::optional<DesktopHost>& host, std::string_view host_settings) {
  StartPlatformHost(host, HostOptions{.settings = Json::Parse(host_settings)});

  using Key = ModelStringConfig;
  UserDataManager::Instance().Init(Key::USER_MODEL);
  UserSettingsDataManager::Instance().Init(Key::USER_SETTING);
  UserPropDataManager::Instance().Init(Key::PROP_MODEL);
  UserLevelDataModelManager::Instance().Init(Key::LEVEL_MODEL);
}

}  // namespace purlwick::test
