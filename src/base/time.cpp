/*
 * Advances two clocks once per frame, one by the raw elapsed time and one by a capped and scaled
 * step. Realtime reads the installed source, or else the unscaled clock.
 */
#include "base/time.h"

#include <algorithm>
#include <chrono>

namespace purlwick {
namespace {
std::function<double()> realtime_source;
}

double Time::Realtime() { return realtime_source ? realtime_source() : unscaled_now_; }

void Time::BeginFrame(double elapsedSeconds) {
  ++frame_;
  unscaled_delta_ = static_cast<float>(elapsedSeconds);
  unscaled_now_ += elapsedSeconds;
  // The cap comes before the scale: a 0.5 s frame at scale 2 moves scaled time by 2/3 s.
  delta_ = std::min(unscaled_delta_, kLongestFrame) * scale_;
  now_ += delta_;
}

void Time::SetRealtimeSource(std::function<double()> seconds) { realtime_source = std::move(seconds); }
bool Time::HasRealtimeSource() { return realtime_source != nullptr; }
std::function<double()> Time::RealtimeSource() { return realtime_source; }

void Time::Reset() {
  delta_ = unscaled_delta_ = 0;
  now_ = unscaled_now_ = 0;
  scale_ = 1;
  frame_ = 0;
  realtime_source = nullptr;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace purlwick
