// The day arithmetic that the timed activities and the daily rewards share. Every day is a calendar date
// of the device's local clock (WallClock, which tests inject).
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"

namespace purlwick::activity_clock {

// Whole seconds from 0001-01-01 00:00 on the local clock, with no zone conversion: not Unix time.
inline int64_t LocalClockSeconds(DateTime local) { return local.Ticks() / TimeSpan::kTicksPerSecond; }
inline int64_t LocalClockSecondsNow() { return LocalClockSeconds(WallClock::Now()); }
inline DateTime FromLocalClockSeconds(int64_t seconds) {
  return DateTime(seconds * TimeSpan::kTicksPerSecond);
}

// Seconds to the next local midnight, rounded up and never below 0: 86400 at midnight itself.
int CountdownToNextLocalMidnight();

// "yyyyMMdd" of the local date of Unix seconds.
std::string LocalDateText(int64_t unix_seconds);

}  // namespace purlwick::activity_clock
