/*
 * Passes vibration and splash removal from the game to the device. The shared instance holds one
 * Vibration, so a switch-off after a failure holds for every later caller; splash removal looks
 * the activity up anew and turns a missing activity or an exception into a log entry.
 */
#include "platform/device/native_bridge_helper.h"

#include "base/format.h"
#include "platform/device/native_services.h"
#include "platform/sdk/zu_base.h"

namespace purlwick {

NativeBridgeHelper& NativeBridgeHelper::Instance() {
  static NativeBridgeHelper helper;
  return helper;
}

void NativeBridgeHelper::RemoveSplash(int fade_milliseconds) {
  IActivity* activity = NativeServices::Current().activity;
  if (!activity) return LogSdkError("Failed to get MainApplication instance: there is no activity");
  try {
    if (fade_milliseconds == 0) {
      activity->RemoveSplashView();
    } else {
      // Any value but zero goes on unchanged, a negative one too.
      activity->RemoveSplashView(fade_milliseconds);
    }
  } catch (const std::exception& error) {
    LogSdkError(fade_milliseconds == 0 ? Format("Failed to call removeSplashView: {0}", error.what())
                                       : Format("Failed to call removeSplashView with duration {0}: {1}",
                                                fade_milliseconds, error.what()));
  }
}

}  // namespace purlwick
