// Counts the seconds spent in the foreground outside full-screen ads, and hands them on in whole steps.
// UserDataManager owns it and calls Step every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace purlwick {

class InAppAccumulatedTimeTracker {
 public:
  static constexpr double MaxActiveFrameGapSeconds = 2;
  static constexpr int InAppAccumulatedTimeIntervalSeconds = 15;

  InAppAccumulatedTimeTracker(std::function<int64_t()> get_total, std::function<void(int64_t)> set_total)
      : get_total_(std::move(get_total)), set_total_(std::move(set_total)) {}

  void Step();
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused) { OnApplicationPause(!focused); }

  bool CanAccumulateTime() const;
  static bool IsAdShowing();
  std::string GetDebugStateString() const;

 private:
  std::function<int64_t()> get_total_;
  std::function<void(int64_t)> set_total_;
  double counter_ = 0;
  // Negative when the previous frame did not count.
  double last_realtime_ = -1;
  bool paused_ = false;
};

}  // namespace purlwick
