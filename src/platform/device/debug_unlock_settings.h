// The access code of the release build's hidden debug unlock, as the device's settings give it. Nothing
// here is ever logged or shown.
#pragma once

#include <vector>

#include "base/record.h"

namespace purlwick {

struct ReleaseDebugUnlockSettings {
  struct Step {
    // 1 left top, 2 right top, 3 left middle, 4 right middle.
    int zone = 0;
    int count = 1;
    PURLWICK_FIELDS(Step, zone, count)
  };

  std::vector<Step> steps;
  // The step whose count comes from the day of the month: (day mod dateModulo) + dateOffset. -1 for none.
  int dateStep = -1;
  int dateModulo = 1;
  int dateOffset = 1;
  // The longest pause between two taps.
  float timeoutSeconds = 0;
  // Fractions of the safe area; the vertical ones count from the bottom edge.
  float leftEdgeMax = 0;
  float rightEdgeMin = 1;
  float topZoneMinY = 1;
  float middleZoneMinY = 0;
  float middleZoneMaxY = 0;
  PURLWICK_FIELDS(ReleaseDebugUnlockSettings, steps, dateStep, dateModulo, dateOffset, timeoutSeconds,
                  leftEdgeMax, rightEdgeMin, topZoneMinY, middleZoneMinY, middleZoneMaxY)
};

}  // namespace purlwick
