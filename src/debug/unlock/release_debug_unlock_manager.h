// The way into the debug panel of a release build, which users do not see: on a device with a Chinese
// system language that was not a paid install, it watches every new touch and, when the taps follow the
// access code of the device's settings, turns on the in-memory log and shows the debug button. Start-up
// creates it right after the logic manager; nothing is saved, and each start begins armed again.
#pragma once

#include <optional>
#include <string_view>

#include "base/math.h"
#include "debug/unlock/release_debug_unlock_sequence.h"
#include "framework/core/singleton.h"

namespace purlwick {

class ReleaseDebugUnlockManager : public Singleton<ReleaseDebugUnlockManager> {
 public:
  void OnInit() override;
  bool NeedUpdate() const override { return _isEnabled && !_isUnlocked; }
  void OnUpdate() override;
  void OnRelease() override;

  bool IsEnabled() const { return _isEnabled; }
  bool IsUnlocked() const { return _isUnlocked; }

  static bool IsNaturalChineseUser();
  static bool IsChineseSystemLanguage(std::string_view language);
  static std::optional<Vec2> TryGetPointerBeganPosition();
  void UnlockReleaseDebug();

 private:
  bool _isEnabled = false;
  bool _isUnlocked = false;
  std::optional<ReleaseDebugUnlockSequence> _sequence;
};

}  // namespace purlwick
