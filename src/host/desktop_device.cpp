/*
 * Turns device calls into request log entries, with splash removal also signalled to listeners,
 * and reads the language from the environment.
 */
#include "host/desktop_device.h"

#include <cstdlib>

#include "base/strings.h"

namespace purlwick {

void DesktopDevice::Vibrate(int64_t milliseconds) {
  log_.Append("vibrate", Json::Object({{"milliseconds", milliseconds}}));
}

void DesktopDevice::VibrateOneShot(int64_t milliseconds, int amplitude) {
  log_.Append("vibrate", Json::Object({{"milliseconds", milliseconds}, {"amplitude", amplitude}}));
}

void DesktopDevice::RemoveSplashView(int fade_milliseconds) {
  log_.Append("removeSplashView", Json::Object({{"duration", fade_milliseconds}}));
  SplashRemoved.Emit();
}

// Parsed first, so the log holds the items as JSON, not as one quoted string.
void DesktopDevice::SetupShortcuts(const std::string& items_json) {
  log_.Append("setupShortcuts", Json::Object({{"items", Json::Parse(items_json)}}));
}

void DesktopDevice::UpdateShortcuts() { log_.Append("updateShortcuts", Json::Object()); }

std::string DesktopLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    // Such as "pt_BR.UTF-8" or "de_DE@euro".
    const std::string_view locale = value;
    // "pt_BR.UTF-8" is cut at the dot and becomes "pt-BR"; with neither mark the whole value is
    // kept.
    const std::string tag = Replace(locale.substr(0, locale.find_first_of(".@")), "_", "-");
    // Ends the search: LC_ALL=C.UTF-8 gives "en-US" even when LANG names German.
    if (tag.empty() || tag == "C" || tag == "POSIX") break;
    return tag;
  }
  return "en-US";
}

}  // namespace purlwick
