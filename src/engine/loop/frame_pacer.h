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
    const int rate = refresh_rate > 0 ? std::min(target_rate, refresh_rate) : target_rate;
    // Where the display sets the pace, a sleep of our own would beat against it. Vsync may be granted and
    // not honoured though, so a slightly higher cap stays.
    const bool display_paces = vsync && refresh_rate > 0 && refresh_rate <= target_rate + 1;
    const double period = (display_paces ? 0.95 : 1.0) / rate;
    // A late frame is not made up for.
    due_ = std::max(due_ + period, now);
    return due_ - now;
  }

 private:
  double due_ = 0;
};

}  // namespace purlwick
