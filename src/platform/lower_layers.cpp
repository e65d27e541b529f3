/*
 * Fills the hook records of the resource layer, the framework and the player's records with
 * callbacks into the A/B, ad, analytics and SDK classes. Connecting asks those classes nothing: a
 * callback looks up what it needs when it runs, so the hooks can be set before the managers exist.
 * Analytics reports made before then are dropped, while questions get a neutral answer such as
 * false, an empty optional or -1.
 */
#include "platform/lower_layers.h"

#include "config/tables.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/hooks.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/app_events.h"
#include "platform/device/native_bridge_helper.h"
#include "platform/sdk/zu_base.h"
#include "platform/sdk/zu_sdk.h"
#include "player/hooks.h"
#include "player/user_data_manager.h"
#include "resource/resource_hooks.h"

namespace purlwick {
namespace {

// A callback that passes its arguments to the analytics manager, if there is one.
auto ToAnalytics(auto report) {
  // Takes report by value, because the callback outlives this call. std::invoke accepts a pointer
  // to a member function as well as a lambda whose first parameter is the manager, so both forms
  // below work. The manager is looked up on every call, so reporting begins as soon as it exists.
  return [report](const auto&... args) {
    if (AnalyticsManager::HasInstance()) std::invoke(report, AnalyticsManager::Instance(), args...);
  };
}

void ConnectResources(ResourceHooks& hooks) {
  hooks.tables_loaded = [] { return ConfigLoadManager::TablesOrNull() != nullptr; };
  hooks.download_priorities = [] {
    std::vector<DownloadPriorityRow> rows;
    if (const cfg::Tables* tables = ConfigLoadManager::TablesOrNull()) {
      for (const auto& row : tables->TbhotUpdateRes.DataList())
        rows.push_back({row.FunctionName, row.Priority});
    }
    // Empty while the tables are not loaded.
    return rows;
  };
  hooks.track_hot_update_result = [](const HotUpdateOutcome& outcome) {
    using Event = analyze::HotUpdateResult;
    AnalyticsManager::Track512Commit(Event{Event::ReasonEnum(outcome.reason),
                                           Event::ResultEnum(outcome.result), outcome.kilobytes,
                                           outcome.seconds});
  };
}

void ConnectFramework(FrameworkHooks& hooks) {
  hooks.ab.level_group = [] { return AbTestManager::Data()->LevelGroup(); };
  hooks.ab.bgm_style = [] { return AbTestManager::Data()->bgm_style; };
  hooks.ab.add_listener = [](std::function<void()> listener) {
    // False tells the framework that the listener was not connected.
    if (!AbTestManager::HasInstance()) return false;
    // No handle is kept here to disconnect the listener, so whatever it captures must stay valid
    // for as long as the signal can fire.
    AbTestManager::Instance().AbUpdated.Connect(Owner::Forever(), std::move(listener));
    return true;
  };

  hooks.vibration.vibrate = [](int64_t milliseconds, int strength) {
    NativeBridgeHelper::Instance().Vibrate(milliseconds, strength);
  };

  // An unknown language becomes an empty text.
  hooks.device_language = [] { return ZuBase::GetLanguage().value_or(""); };
  hooks.ui.show_touch_masks = [] {
    const UserDataManager& user = UserDataManager::Instance();
    // The order matters: the setting is read only once the user data is bound.
    return user.IsBound() && user.IsShowViewTouchMask();
  };
  hooks.ui.push_banner_suppression = [] {
    if (ADManager::HasInstance()) ADManager::Instance().PushBannerSuppression();
  };
  hooks.ui.pop_banner_suppression = [] {
    if (ADManager::HasInstance()) ADManager::Instance().PopBannerSuppression();
  };

  hooks.push.app_name = ZuSDK::GetAppName;
  hooks.push.report_set = ToAnalytics(&AnalyticsManager::PushSet);
  hooks.push.report_successful = ToAnalytics(&AnalyticsManager::PushSuccessful);
  hooks.push.report_click = ToAnalytics(&AnalyticsManager::PushClickSuccessful);
  hooks.push.report_failed = ToAnalytics(&AnalyticsManager::PushFailed);
}

void ConnectPlayer(PlayerHooks& hooks) {
  hooks.report_property_change = ToAnalytics(
      [](AnalyticsManager& analytics, int id, int amount, int stock_before, const std::string& source) {
        // The player's records give the source as text; the event wants its own enum.
        analytics.PropertyChange(id, amount, stock_before, analyze::PropertyChange::SourceEnum(source));
      });
  hooks.report_transaction =
      ToAnalytics([](AnalyticsManager& analytics, const std::string& resource_type, int value) {
        analytics.TrackCampaignAndBiEvent("virtual_resource_transaction",
                                          {{"resource_type", resource_type}, {"value", value}});
      });
  hooks.report_use_prop =
      ToAnalytics([](AnalyticsManager& analytics) { analytics.TrackCampaignAndBiEvent("use_prop"); });

  hooks.is_ad_showing = []() -> std::optional<bool> {
    // An empty optional keeps "no ad manager yet" apart from "no ad is showing".
    if (!ADManager::HasInstance()) return std::nullopt;
    return ADManager::Instance().m_IsShowing;
  };
  hooks.vibration_default_switch = [] {
    // Here -1 stands for "no A/B manager yet".
    return AbTestManager::HasInstance() ? AbTestManager::Data()->vibration_default_switch : -1;
  };
}

}  // namespace

void ConnectPlatformToLowerLayers() {
  ConnectResources(ResourceHooks::Current());
  ConnectFramework(FrameworkHooks::Current());
  ConnectPlayer(PlayerHooks::Current());
}

}  // namespace purlwick
