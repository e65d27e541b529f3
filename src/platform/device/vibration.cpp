/*
 * Vibrates the device when the game runs on a mobile, a service is installed and it reports a
 * vibrator. The API level in the system description decides whether the amplitude is passed.
 */
#include "platform/device/vibration.h"

#include <algorithm>
#include <charconv>

#include "base/console.h"
#include "engine/storage/device.h"
#include "platform/device/native_services.h"

namespace purlwick {
namespace {

constexpr int kFirstApiWithAmplitude = 26;

}  // namespace

int Vibration::AndroidVersion() {
  constexpr std::string_view kMarker = "API-";
  const std::string& system = Device::Facts().operating_system;
  const size_t marker = system.find(kMarker);
  int level = 0;
  // A description containing "API-33 (x)" gives 33, as parsing stops at the first non-digit.
  // Without digits, or on overflow, level stays 0.
  if (marker != std::string::npos)
    std::from_chars(system.data() + marker + kMarker.size(), system.data() + system.size(), level);
  // A second minus sign after the marker would parse as a negative level.
  return std::max(level, 0);
}

bool Vibration::HasVibrator() const {
  const NativeServices& native = NativeServices::Current();
  if (disabled_ || !native.is_mobile || !native.vibrator) return false;
  try {
    return native.vibrator->HasVibrator();
  } catch (const std::exception& error) {
    // A failed check leaves disabled_ alone, so the next call asks again.
    Console::Warning(std::string("[Vibration] Android hasVibrator check failed: ") + error.what());
    return false;
  }
}

void Vibration::VibrateAndroid(int64_t milliseconds, int amplitude) {
  if (!HasVibrator()) return;
  IVibratorService& vibrator = *NativeServices::Current().vibrator;
  milliseconds = std::max<int64_t>(milliseconds, 1);
  try {
    if (AndroidVersion() >= kFirstApiWithAmplitude) {
      // An amplitude of 0 becomes 1, and 300 becomes 255.
      vibrator.VibrateOneShot(milliseconds, std::clamp(amplitude, 1, 255));
    } else {
      vibrator.Vibrate(milliseconds);
    }
  } catch (const std::exception& error) {
    disabled_ = true;
    Console::Warning(std::string("[Vibration] Android vibration disabled after system failure: ") +
                     error.what());
  }
}

}  // namespace purlwick
