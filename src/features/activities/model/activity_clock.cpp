/*
 * Works out how much of the local day is left and writes a timestamp's local date as text.
 */
#include "features/activities/model/activity_clock.h"

#include <algorithm>

#include "framework/utility/time_utility.h"

namespace purlwick::activity_clock {

int CountdownToNextLocalMidnight() {
  const DateTime now = WallClock::Now();
  const int64_t ticks = (now.Date().AddDays(1) - now).Ticks;
  // Adding a second less one tick rounds up: 1.2 s left gives 2.
  const int64_t seconds = (ticks + TimeSpan::kTicksPerSecond - 1) / TimeSpan::kTicksPerSecond;
  return static_cast<int>(std::max<int64_t>(seconds, 0));
}

std::string LocalDateText(int64_t unix_seconds) {
  return TimeUtility::TimeStampToDateTime(unix_seconds).ToString("yyyyMMdd");
}

}  // namespace purlwick::activity_clock
