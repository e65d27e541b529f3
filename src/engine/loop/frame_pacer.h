// Decides how long to sleep between frames so that they come at the target rate, or the display's where it
// is slower. A window on a display that does not wait for vsync, or a surface that no display shows, is
// paced by the sleep alone, so that a screen at rest costs no more than its frames at that rate.
#pragma once

#include <algorithm>

namespace purlwick {

class FramePacer {
 public:
  // Called when a frame has been shown; answers in seconds. `refresh_rate` is the display's, 0 when
  // unknown or when nothing is displayed.
  double SleepAfterFrame(double now, int target_rate, int refresh_rate, bool vsync) {
    const int rate = Rate(target_rate, refresh_rate);
    const double period = (DisplayPaces(target_rate, refresh_rate, vsync) ? 0.95 : 1.0) / rate;
    // A late frame is not made up for.
    due_ = std::max(due_ + period, now);
    return due_ - now;
  }

  // Called when a frame has been shown, before SleepAfterFrame: whether at least half a frame's time is
  // left before the next one, for work that must hold no frame up. `work` is the frame's own time, without
  // its swap.
  bool HasTimeToSpare(double now, double work, int target_rate, int refresh_rate, bool vsync) const {
    const double half = 0.5 / Rate(target_rate, refresh_rate);
    // The swap waited for the display, and the next frame has the whole time to the next refresh.
    if (DisplayPaces(target_rate, refresh_rate, vsync)) return work < half;
    return due_ + 2 * half - now >= half;
  }

 private:
  static int Rate(int target_rate, int refresh_rate) {
    return refresh_rate > 0 ? std::min(target_rate, refresh_rate) : target_rate;
  }
  // Where the display sets the pace, a sleep of our own would beat against it. Vsync may be granted and
  // not honoured though, so a slightly higher cap stays.
  static bool DisplayPaces(int target_rate, int refresh_rate, bool vsync) {
    return vsync && refresh_rate > 0 && refresh_rate <= target_rate + 1;
  }

  double due_ = 0;
};

}  // namespace purlwick
