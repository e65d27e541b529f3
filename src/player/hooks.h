// Where the player's records call upward. Boot plugs the answers in; the defaults stand for "not there".
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace purlwick {

struct PlayerHooks {
  // To analytics.
  std::function<void(int id, int amount, int stock_before, const std::string& source)>
      report_property_change = [](auto&&...) {};
  std::function<void(const std::string& resource_type, int value)> report_transaction = [](auto&&...) {};
  std::function<void()> report_use_prop = [] {};

  // Whether a full-screen ad is up; nothing while there is no ad manager.
  std::function<std::optional<bool>()> is_ad_showing = [] { return std::nullopt; };
  // The A/B value "vibration_default_switch".
  std::function<int()> vibration_default_switch = [] { return -1; };

  static PlayerHooks& Current() {
    static PlayerHooks hooks;
    return hooks;
  }
};

}  // namespace purlwick
