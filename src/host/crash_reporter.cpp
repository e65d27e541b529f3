/*
 * Installs a terminate handler that gathers the version, the current exception's log lines and a
 * stack trace into one report, then aborts.
 */
#include "host/crash_reporter.h"

#include <cstdlib>

#include "base/console.h"
#include "base/files.h"
#include "base/guard.h"
#include "engine/storage/application.h"

namespace purlwick {
namespace {

[[noreturn]] void ReportAndAbort() {
  std::string report = "Purlwick " + Application::Version() + "\n";
  {
    const ConsoleListener listener([&](const ConsoleLine& line) { report += line.text + "\n"; });
    // Terminate can also run with no exception in flight, as when a joinable std::thread is
    // destroyed.
    if (std::current_exception()) LogCurrentException();
  }
  Guarded([&] {
    WriteFileAtomically(Application::PersistentDataPath() / "crash.txt", report + CurrentStackTrace());
  });
  std::abort();
}

}  // namespace

void DesktopCrashReporter::Start() { std::set_terminate(ReportAndAbort); }

}  // namespace purlwick
