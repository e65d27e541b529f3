/*
 * Waits two seconds, then starts the platform's crash reporter if the device provides one.
 */
#include "app/device/crash_reporting.h"

#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "platform/device/native_services.h"

namespace purlwick {

Task<> StartCrashReporting() {
  co_await Delay(2);
  ICrashReporter* reporter = NativeServices::Current().crash_reporter;
  if (!reporter) co_return;
  // A reporter that throws on starting costs a log line, and the app runs on.
  try {
    reporter->Start();
    DebugUtility::Log("MainGameBase", "Crash reporting is initialised.");
  } catch (const std::exception& error) {
    DebugUtility::LogError(Format("Crash reporting failed to initialise: {0}", error.what()));
  }
}

}  // namespace purlwick
