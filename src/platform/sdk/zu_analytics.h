// The analytics side of the bridge. An event leaves at once as one request; nothing is queued or retried.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/json.h"
#include "platform/analytics/event.h"

namespace purlwick {

using CombinedEventParams = std::vector<JsonMember>;

// Collects one event's text parameters, in the order in which they were first put.
class ZuAnalytics {
 public:
  static void TrackCustomEvent(const IAnalyticsBundle auto& event) {
    ZuAnalytics builder(event.Name);
    ForEachField(event, [&](std::string_view field, const auto& value) {
      builder.Put(ParameterName(field), TextOf(value));
    });
    builder.Commit();
  }
  static void TrackCampaignAndBiEvent(const std::string& name, const CombinedEventParams& params);
  static void ReportGrtThreshold(double threshold_value, int threshold_type);
  static void OpenAppInStore();

  explicit ZuAnalytics(std::string_view event_name) : name_(event_name) {}
  // No value removes the key. An empty key is skipped.
  ZuAnalytics& Put(std::string_view key, std::optional<std::string> value);
  void Commit() const;

 private:
  // "LevelHardTag" gives "level_hard_tag".
  static std::string ParameterName(std::string_view field);
  template <class T>
  static std::optional<std::string> TextOf(const T& value) {
    if constexpr (std::derived_from<T, analyze::TextEnum<T>>) {
      return value.Value;
    } else {
      return ToText(value);
    }
  }

  std::string name_;
  Json params_ = Json::Object();
};

}  // namespace purlwick
