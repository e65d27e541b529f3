// The phone's small services on a desktop: what cannot be felt or seen here goes to the request log.
#pragma once

#include <string>

#include "base/signal.h"
#include "host/request_log.h"
#include "platform/device/native_services.h"

namespace purlwick {

class DesktopDevice final : public IVibratorService, public IActivity, public IShortcutManager {
 public:
  DesktopDevice(RequestLog& log, std::string launch_shortcut)
      : log_(log), launch_shortcut_(std::move(launch_shortcut)) {}

  bool HasVibrator() override { return true; }
  void Vibrate(int64_t milliseconds) override;
  void VibrateOneShot(int64_t milliseconds, int amplitude) override;

  void RemoveSplashView() override { RemoveSplashView(0); }
  void RemoveSplashView(int fade_milliseconds) override;
  // Whoever put the splash picture up takes it down.
  Signal<> SplashRemoved;

  bool IsSupported() override { return true; }
  void SetupShortcuts(const std::string& items_json) override;
  void UpdateShortcuts() override;
  std::string GetLastShortcutType() override { return launch_shortcut_; }
  bool GetLastShortcutIsColdStart() override { return true; }
  void ClearLastShortcutType() override { launch_shortcut_.clear(); }

 private:
  RequestLog& log_;
  std::string launch_shortcut_;
};

// The user's language as a BCP 47 tag, from the environment's locale; "en-US" when it names none.
std::string DesktopLanguage();

}  // namespace purlwick
