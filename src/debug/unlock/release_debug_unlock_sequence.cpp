/*
 * Matches taps against an ordered list of steps. The constructor builds the list from the
 * settings, ResolveZone turns a screen position into a zone, and TryRecordClick moves through the
 * steps with it. Progress is the step index, the taps counted in that step and the time of the
 * last tap.
 */
#include "debug/unlock/release_debug_unlock_sequence.h"

#include <algorithm>
#include <numeric>

namespace purlwick {

ReleaseDebugUnlockSequence::ReleaseDebugUnlockSequence(const ReleaseDebugUnlockSettings& settings,
                                                       int day_of_month)
    : _timeoutSeconds(std::max(settings.timeoutSeconds, MinTimeoutSeconds)) {
  for (size_t index = 0; index < settings.steps.size(); ++index) {
    const ReleaseDebugUnlockSettings::Step& step = settings.steps[index];
    int count = step.count;
    if (static_cast<int>(index) == settings.dateStep) {
      // Day 17 with a modulo of 5 and an offset of 2 gives 17 % 5 + 2 = 4 taps. The lower bound of
      // 1 prevents a division by zero.
      count = day_of_month % std::max(settings.dateModulo, 1) + settings.dateOffset;
    }
    const auto zone = static_cast<ReleaseDebugUnlockZone>(std::clamp(step.zone, 0, 4));
    // A step of no zone could never be tapped, and the code would never open.
    if (zone == ReleaseDebugUnlockZone::None) {
      _steps.clear();
      return;
    }
    _steps.emplace_back(zone, count);
  }
}

int ReleaseDebugUnlockSequence::RequiredClickCount() const {
  return std::accumulate(_steps.begin(), _steps.end(), 0,
                         [](int sum, const Step& step) { return sum + step.RequiredCount; });
}

void ReleaseDebugUnlockSequence::Reset() {
  _stepIndex = 0;
  _stepClickCount = 0;
  _lastClickTime = -1;
}

bool ReleaseDebugUnlockSequence::TryRecordClick(ReleaseDebugUnlockZone zone, double now) {
  if (_steps.empty() || zone == ReleaseDebugUnlockZone::None) {
    Reset();
    return false;
  }
  // A late tap is not lost: it goes on below as the first of a new try.
  if (_lastClickTime >= 0 && now - _lastClickTime > _timeoutSeconds) {
    _stepIndex = 0;
    _stepClickCount = 0;
  }
  _lastClickTime = now;
  if (zone == _steps[_stepIndex].Zone) {
    ++_stepClickCount;
  } else {
    // With steps of two LeftTop taps and one RightTop, a third LeftTop is wrong for the second
    // step but counts as tap one of a new try.
    Reset();
    if (zone != _steps.front().Zone) return false;
    // A tap in the first zone starts over with itself.
    _stepClickCount = 1;
    _lastClickTime = now;
  }
  if (_stepClickCount < _steps[_stepIndex].RequiredCount) return false;
  ++_stepIndex;
  _stepClickCount = 0;
  if (_stepIndex < static_cast<int>(_steps.size())) return false;
  Reset();
  return true;
}

Rect ReleaseDebugUnlockSequence::NormalizeSafeArea(Rect safe_area, Vec2 screen) {
  // Either way both sides are at least 1, so ResolveZone can divide by them.
  if (safe_area.width > 1 && safe_area.height > 1) return safe_area;
  return {0, 0, std::max(screen.x, 1.f), std::max(screen.y, 1.f)};
}

ReleaseDebugUnlockZone ReleaseDebugUnlockSequence::ResolveZone(Vec2 position, Vec2 screen, Rect safe_area,
                                                               const ReleaseDebugUnlockSettings& settings) {
  const Rect area = NormalizeSafeArea(safe_area, screen);
  // A tap beside the safe area counts as its edge and one above it as its top, while one below it
  // belongs to no zone.
  const float x = std::clamp((position.x - area.x) / area.width, 0.f, 1.f);
  float y = (position.y - area.y) / area.height;
  if (y < 0) return ReleaseDebugUnlockZone::None;
  y = std::min(y, 1.f);
  const bool left = x <= settings.leftEdgeMax;
  const bool right = x >= settings.rightEdgeMin;
  if (y >= settings.topZoneMinY) {
    if (left) return ReleaseDebugUnlockZone::LeftTop;
    if (right) return ReleaseDebugUnlockZone::RightTop;
  } else if (y >= settings.middleZoneMinY && y <= settings.middleZoneMaxY) {
    if (left) return ReleaseDebugUnlockZone::LeftMiddle;
    if (right) return ReleaseDebugUnlockZone::RightMiddle;
  }
  return ReleaseDebugUnlockZone::None;
}

}  // namespace purlwick
