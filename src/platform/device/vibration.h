// Haptics on the device's vibrator. The first failure of the device turns them off for the rest of the run.
#pragma once

#include <cstdint>

namespace purlwick {

class Vibration {
 public:
  // The API level in the system's description; 0 when it names none.
  static int AndroidVersion();

  // Asks the device every time.
  bool HasVibrator() const;
  // At least 1 ms, at an amplitude from 1 to 255. Devices before API level 26 have no amplitude.
  void VibrateAndroid(int64_t milliseconds, int amplitude);

 private:
  bool disabled_ = false;
};

}  // namespace purlwick
