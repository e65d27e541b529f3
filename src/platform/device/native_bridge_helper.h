// The two device services that the game reaches directly rather than through the SDK. No failure reaches
// the caller.
#pragma once

#include <cstdint>

#include "platform/device/vibration.h"

namespace purlwick {

class NativeBridgeHelper {
 public:
  static NativeBridgeHelper& Instance();

  void Vibrate(int64_t milliseconds, int amplitude) { vibration_.VibrateAndroid(milliseconds, amplitude); }
  void RemoveSplash(int fade_milliseconds = 0);

 private:
  Vibration vibration_;
};

}  // namespace purlwick
