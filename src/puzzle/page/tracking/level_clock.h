// The time that the player has spent in an attempt: real time, less the stretches under an ad or in the
// background, plus what a continued attempt brought along.
#pragma once

#include <algorithm>
#include <optional>

#include "base/math.h"
#include "base/time.h"

namespace purlwick {

class LevelClock {
 public:
  explicit LevelClock(int seconds_before_entry = 0) : before_entry_(std::max(seconds_before_entry, 0)) {}

  void SetStopped(bool stopped) {
    if (stopped == !running_since_) return;
    counted_ = Counted();
    running_since_ = stopped ? std::nullopt : std::optional(Time::Realtime());
  }

  // Halves go to the even second.
  int Seconds() const { return TruncateToInt(before_entry_ + RoundHalfEven(Counted())); }

 private:
  double Counted() const { return counted_ + (running_since_ ? Time::Realtime() - *running_since_ : 0); }

  int before_entry_;
  double counted_ = 0;
  std::optional<double> running_since_ = Time::Realtime();
};

}  // namespace purlwick
