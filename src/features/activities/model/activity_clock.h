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

// Tells when a countdown to midnight jumps up out of its last moments because the clock passed midnight
// before the day change was handled; from then on a caption shows a name instead of the countdown, until
// Reset (the day reset made something claimable again). The home buttons watch with a threshold of 60 s,
// the popups with 5 s.
class CountdownWrapWatch {
 public:
  explicit CountdownWrapWatch(int threshold_seconds) : threshold_(threshold_seconds) {}
  // Takes the new countdown; answers whether the countdown is to be hidden.
  bool Update(int countdown_seconds) {
    if (last_ >= 0 && last_ <= threshold_ && last_ < countdown_seconds) hidden_ = true;
    last_ = countdown_seconds;
    return hidden_;
  }
  void Reset() {
    last_ = -1;
    hidden_ = false;
  }

 private:
  int threshold_;
  int last_ = -1;
  bool hidden_ = false;
};

// "yyyyMMdd" of the local date of Unix seconds.
std::string LocalDateText(int64_t unix_seconds);

}  // namespace purlwick::activity_clock
