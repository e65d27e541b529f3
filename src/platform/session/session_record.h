// Who this install is and how long it has lived, kept in the stored settings.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/record.h"

namespace purlwick {

struct Version {
  int Major = 0;
  int Minor = 0;
  int Patch = 0;

  // A part that is missing or is no number counts as 0.
  static Version Parse(std::string_view text);
  std::string ToString() const;
  auto operator<=>(const Version&) const = default;
};

struct DateTimeUtil {
  // Whole days since 1970-01-01 on the same clock, so that a local time's day changes at local midnight.
  static int DayId(DateTime local) { return (local - DateTime(1970, 1, 1)).Days(); }
  static int NowDayId() { return DayId(WallClock::Now()); }
  static int64_t NowUnixTimestamp() { return WallClock::UtcNow().UnixMilliseconds(); }
};

struct SessionRecord {
  using Text = std::optional<std::string>;

  // Unix milliseconds.
  int64_t InstallTimeStamp = 0;
  Text InstallVersion;
  int LastLoginDay = 0;
  // The newest version ever launched.
  Text LastLoginVersion;
  // Days with a launch, the first included.
  int LivingDayCount = 0;
  Text UserId;
  // Attribution: carried along, never written by the game.
  Text ConversionData, AttributionStatus, MediaSource, Campaign, AttributionSiteId, AdGroupId, AttributionAd,
      AdsetId, AttributionId, AbExperimentData;
  PURLWICK_FIELDS(SessionRecord, InstallTimeStamp, InstallVersion, LastLoginDay, LastLoginVersion,
                  LivingDayCount, UserId, ConversionData, AttributionStatus, MediaSource, Campaign,
                  AttributionSiteId, AdGroupId, AttributionAd, AdsetId, AttributionId, AbExperimentData)

  // A fresh record when none is stored or it cannot be read.
  static SessionRecord Load();
  void Save() const;
  // Answers whether anything changed.
  bool CountLaunch(Version app_version);
};

}  // namespace purlwick
