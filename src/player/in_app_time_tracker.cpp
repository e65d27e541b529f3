/*
 * Adds up the real time between successive counting frames and passes it to the owner's total in
 * multiples of 15 seconds. A pause, lost focus or an ad drops the time stamp but keeps the
 * remainder.
 */
#include "player/in_app_time_tracker.h"

#include "base/debug_utility.h"
#include "base/time.h"
#include "engine/storage/application.h"
#include "player/hooks.h"

namespace purlwick {

void InAppAccumulatedTimeTracker::Step() {
  if (!CanAccumulateTime()) {
    last_realtime_ = -1;
    return;
  }
  const double now = Time::Realtime();
  const double last = std::exchange(last_realtime_, now);
  // The first frame after a break only sets the starting point, and a gap over 2 seconds is
  // dropped whole.
  if (last < 0 || now - last > MaxActiveFrameGapSeconds) return;

  counter_ += now - last;
  // With 31.2 seconds counted, 30 go to the total and 1.2 stay.
  const int seconds =
      static_cast<int>(counter_ / InAppAccumulatedTimeIntervalSeconds) * InAppAccumulatedTimeIntervalSeconds;
  if (seconds == 0) return;
  counter_ -= seconds;
  set_total_(get_total_() + seconds);
  DebugUtility::LogWarning("InAppTime:", get_total_());
}

void InAppAccumulatedTimeTracker::OnApplicationPause(bool paused) {
  paused_ = paused;
  last_realtime_ = -1;
}

bool InAppAccumulatedTimeTracker::CanAccumulateTime() const {
  // An empty optional equals neither true nor false, so without an ad manager no time counts.
  return !paused_ && Application::IsFocused() && PlayerHooks::Current().is_ad_showing() == false;
}

bool InAppAccumulatedTimeTracker::IsAdShowing() { return PlayerHooks::Current().is_ad_showing() == true; }

std::string InAppAccumulatedTimeTracker::GetDebugStateString() const {
  return Format("paused={0}, focused={1}, adShowing={2}, counter={3:F3}, total={4}, realtime={5:F3}", paused_,
                Application::IsFocused(), IsAdShowing(), counter_, get_total_(), Time::Realtime());
}

}  // namespace purlwick
