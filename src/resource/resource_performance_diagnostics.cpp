/*
 * Writes start-up, UI and asset-scope events as single key=value lines on the console. Each Mark
 * function formats its own fields and hands them to LogSample, which adds the time since start,
 * heap figures and lease counts. Start functions return a clock reading that the caller keeps and
 * passes to the matching complete function, so overlapping spans need no shared state. The start
 * time set by Reset is the only state held here.
 */
#include "resource/resource_performance_diagnostics.h"

#include <malloc.h>

#include "base/console.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/time.h"
#include "resource/asset_service_runtime.h"

namespace purlwick {
namespace {

// Until Reset runs this is 0, and startup_ms then counts from the clock's own zero.
double process_start = 0;

std::int64_t MillisecondsSince(double start) {
  return ResourcePerformanceDiagnostics::ToMilliseconds(Time::Realtime() - start);
}

}  // namespace

void ResourcePerformanceDiagnostics::Reset() { process_start = Time::Realtime(); }

void ResourcePerformanceDiagnostics::LogSample(std::string_view eventName, std::string_view fields) {
  // Measuring the heap walks every arena's free lists, about 80 times in a start-up: not for a line that
  // nobody hears, as in a release whose log is off.
  if (!Console::Heard(LogKind::Log)) return;
  // Large blocks that malloc maps directly are counted in hblkhd, outside the arenas. With 10 MB
  // in use in arenas and 4 MB mapped, allocated_bytes is 14 MB and heap_bytes 10 MB.
  const auto memory = mallinfo2();
  const AssetRuntimeSnapshot leases = AssetServiceRuntime::Snapshot();
  // Trim drops the space left before an empty {9}.
  Console::Log(
      Trim(Format("{0} event={1} startup_ms={2} allocated_bytes={3} reserved_bytes={4} heap_bytes={5} "
                  "application_leases={6} child_scopes={7} total_leases={8} {9}",
                  LogTag, eventName, MillisecondsSince(process_start), memory.uordblks + memory.hblkhd,
                  memory.arena + memory.hblkhd, memory.uordblks, leases.ApplicationLeaseCount,
                  leases.ChildScopeCount, leases.TotalLeaseCount, fields)));
}

std::int64_t ResourcePerformanceDiagnostics::ToMilliseconds(double seconds) {
  // Zero must stay the first argument: std::max then turns NaN, as well as a negative span, into
  // 0. A tie goes to the even number, so 0.0625 s gives 62.
  return static_cast<std::int64_t>(RoundHalfEven(std::max(0.0, seconds) * 1000));
}

std::string ResourcePerformanceDiagnostics::Sanitize(std::string_view value) {
  // A space would split the value in a space-separated line: " main menu " becomes "main_menu".
  return IsBlank(value) ? "unknown" : Replace(Trim(value), " ", "_");
}

double ResourcePerformanceDiagnostics::MarkResourceInitializationStart() {
  LogSample("resource_init_start");
  // Read after the sample is logged, so that its heap walk is not counted in the duration.
  return Time::Realtime();
}

void ResourcePerformanceDiagnostics::MarkResourceInitializationComplete(double startRealtime,
                                                                        bool succeeded) {
  // The duration is taken while the arguments are built, before LogSample walks the heap.
  LogSample("resource_init_complete",
            Format("success={0} duration_ms={1}", succeeded, MillisecondsSince(startRealtime)));
}

double ResourcePerformanceDiagnostics::MarkUiOpenStart(std::string_view uiName, bool isPreloaded) {
  LogSample("ui_open_start", Format("ui={0} preloaded={1}", Sanitize(uiName), isPreloaded));
  return Time::Realtime();
}

void ResourcePerformanceDiagnostics::MarkUiOpenComplete(std::string_view uiName, double startRealtime,
                                                        bool succeeded, bool isPreloaded) {
  LogSample("ui_open_complete", Format("ui={0} success={1} preloaded={2} duration_ms={3}", Sanitize(uiName),
                                       succeeded, isPreloaded, MillisecondsSince(startRealtime)));
}

double ResourcePerformanceDiagnostics::MarkStartupStageStart(std::string_view stageName) {
  LogSample("startup_stage_start", "stage=" + Sanitize(stageName));
  return Time::Realtime();
}

void ResourcePerformanceDiagnostics::MarkStartupStageComplete(std::string_view stageName,
                                                              double startRealtime, std::string_view fields) {
  // The caller's fields go in as they are, apart from the trim, so they must already be key=value
  // pairs.
  LogSample("startup_stage_complete", Format("stage={0} duration_ms={1} {2}", Sanitize(stageName),
                                             MillisecondsSince(startRealtime), Trim(fields)));
}

void ResourcePerformanceDiagnostics::MarkStartupFrameSample(double frameSeconds) {
  // No maximum is worked out here: the caller picks the frame to report.
  LogSample("startup_frame_max", Format("frame_ms={0}", ToMilliseconds(frameSeconds)));
}

void ResourcePerformanceDiagnostics::MarkScopeClosed(const AssetScopeReport& report) {
  LogSample("scope_closed",
            Format("scope={0} released_leases={1} remaining_leases={2}", Sanitize(report.Name),
                   report.ReleasedLeaseCount, report.RemainingLeases.size()));
}

}  // namespace purlwick
