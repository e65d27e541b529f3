// The tap matcher of the release build's hidden debug unlock: four steps, each a screen zone and a number
// of taps, to be tapped in order with no pause longer than the time-out. Its values come from the device's
// settings and are never shown.
#pragma once

#include <vector>

#include "base/math.h"
#include "platform/device/debug_unlock_settings.h"

namespace purlwick {

enum class ReleaseDebugUnlockZone { None = 0, LeftTop = 1, RightTop = 2, LeftMiddle = 3, RightMiddle = 4 };

class ReleaseDebugUnlockSequence {
 public:
  struct Step {
    Step(ReleaseDebugUnlockZone zone, int required_count)
        : Zone(zone), RequiredCount(std::max(required_count, 1)) {}
    ReleaseDebugUnlockZone Zone;
    int RequiredCount;
  };

  static constexpr float MinTimeoutSeconds = 0.2f;

  ReleaseDebugUnlockSequence(const ReleaseDebugUnlockSettings& settings, int day_of_month);

  // True when the tap completes the sequence.
  bool TryRecordClick(ReleaseDebugUnlockZone zone, double now);
  void Reset();
  int RequiredClickCount() const;
  bool IsValid() const { return !_steps.empty(); }

  // The zone of a screen position (pixels from the bottom left); a safe area of no size is the whole screen.
  static ReleaseDebugUnlockZone ResolveZone(Vec2 position, Vec2 screen, Rect safe_area,
                                            const ReleaseDebugUnlockSettings& settings);
  static Rect NormalizeSafeArea(Rect safe_area, Vec2 screen);

 private:
  std::vector<Step> _steps;
  float _timeoutSeconds;
  int _stepIndex = 0;
  int _stepClickCount = 0;
  double _lastClickTime = -1;
};

}  // namespace purlwick
