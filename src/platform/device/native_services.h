// What the device offers this layer. The host implements these interfaces and installs itself here before
// start-up; any call into it may throw, and the callers contain that.
#pragma once

#include "platform/device/debug_unlock_settings.h"

#include <cstdint>
#include <string>

namespace purlwick {

class IStore;

// The native SDK's one entry: a request text in, a reply text out, without blocking. Messages in the other
// direction go to NativeCallbackHandler, and never from inside a request.
class IAppBase {
 public:
  virtual ~IAppBase() = default;
  virtual std::string HandleRequest(const std::string& request) = 0;
};

class IVibratorService {
 public:
  virtual ~IVibratorService() = default;
  virtual bool HasVibrator() = 0;
  virtual void Vibrate(int64_t milliseconds) = 0;
  // API level 26 and later.
  virtual void VibrateOneShot(int64_t milliseconds, int amplitude) = 0;
};

class IActivity {
 public:
  virtual ~IActivity() = default;
  virtual void RemoveSplashView() = 0;
  virtual void RemoveSplashView(int fade_milliseconds) = 0;
};

// Reports a shortcut tapped while the game runs to AppShortcuts::OnShortcutItemTapped.
class IShortcutManager {
 public:
  virtual ~IShortcutManager() = default;
  virtual bool IsSupported() = 0;
  virtual void SetupShortcuts(const std::string& items_json) = 0;
  virtual void UpdateShortcuts() = 0;
  // Empty when no shortcut launched the game.
  virtual std::string GetLastShortcutType() = 0;
  virtual bool GetLastShortcutIsColdStart() = 0;
  virtual void ClearLastShortcutType() = 0;
};

class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;
  // From now on an uncaught exception is reported as fatal. Throws when it cannot start.
  virtual void Start() = 0;
};

// Nothing here is owned. A null service is one that the device lacks.
struct NativeServices {
  IAppBase* sdk = nullptr;
  IVibratorService* vibrator = nullptr;
  IActivity* activity = nullptr;
  IShortcutManager* shortcuts = nullptr;
  // platform/store/store.h
  IStore* store = nullptr;

  ICrashReporter* crash_reporter = nullptr;
  bool is_mobile = false;
  bool is_debug = false;
  // Turns the boot resource's name into its key.
  int boot_letter_shift = 0;
  // The release build's hidden debug unlock; without steps there is none.
  ReleaseDebugUnlockSettings debug_unlock;

  static NativeServices& Current();
};

}  // namespace purlwick
