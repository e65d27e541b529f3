/*
 * Turns analytics calls into requests that go out through ZuBase. For a custom event, Put gathers
 * text parameters in a builder and Commit sends them under the event's name. Commit leaves the
 * builder unchanged, so calling it twice sends the event twice.
 */
#include "platform/sdk/zu_analytics.h"

#include "platform/sdk/zu_base.h"

namespace purlwick {
namespace {

// An event without parameters carries JSON null instead of an empty object.
Json NullWhenEmpty(Json params) { return params.Size() == 0 ? Json() : std::move(params); }

}  // namespace

void ZuAnalytics::TrackCampaignAndBiEvent(const std::string& name, const CombinedEventParams& params) {
  ZuBase::SendRequest(ZuSdkConst::TrackCampaignAndBiEvent,
                      PlatformAnalyticsEventData{name, NullWhenEmpty(Json::Object(params))});
}

void ZuAnalytics::ReportGrtThreshold(double threshold_value, int threshold_type) {
  ZuBase::SendRequest(ZuSdkConst::ReportGrtThreshold, GrtThresholdData{threshold_value, threshold_type});
}

void ZuAnalytics::OpenAppInStore() { ZuBase::SendRequest(ZuSdkConst::OpenAppInStore); }

// Only a missing value removes the key; an empty string is stored as a value.
ZuAnalytics& ZuAnalytics::Put(std::string_view key, std::optional<std::string> value) {
  if (!value) {
    params_.Erase(key);
  } else if (!key.empty()) {
    params_.Set(key, std::move(*value));
  }
  return *this;
}

void ZuAnalytics::Commit() const {
  ZuBase::SendRequest(ZuSdkConst::TrackEvent, AnalyticsEventData{name_, NullWhenEmpty(params_)});
}

// Each capital starts a new word, so a run of capitals is split up: "ABTest" gives "a_b_test".
std::string ZuAnalytics::ParameterName(std::string_view field) {
  std::string name;
  for (const char c : field) {
    const bool upper = c >= 'A' && c <= 'Z';
    if (upper && !name.empty()) name += '_';
    name += upper ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}

}  // namespace purlwick
