/*
 * Gathers the downloads of a hot update into rounds and reports how they end. A round stays open
 * while a scope, pending work or an active task remains, and is judged when EndLifecycle or
 * EndPendingWork finds none left. Failures are reported per round and at most once within a time
 * window. Success is reported once per process, with totals that run across rounds.
 */
#include "resource/hot_update/download_analytics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/strings.h"
#include "base/time.h"
#include "engine/storage/device.h"
#include "resource/hot_update/hot_update_log.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "resource/resource_hooks.h"

namespace purlwick {
namespace {

// Any started unit counts whole: 2.1 becomes 3. Clamping comes before the cast because converting
// a double beyond the range of int is undefined.
int RoundUp(double value) {
  return static_cast<int>(std::clamp<double>(std::ceil(value), 0, std::numeric_limits<int>::max()));
}

// Stops at the maximum instead of overflowing: with room for 10 more, adding 50 adds 10. Negative
// sizes add nothing. The total must not be negative itself.
void AddBytes(std::int64_t& total, std::int64_t bytes) {
  total += std::clamp<std::int64_t>(bytes, 0, std::numeric_limits<std::int64_t>::max() - total);
}

// An exception from the hook ends here as a warning. Both callers note the report as made
// beforehand, so it is not sent again.
void Track(const char* result, const char* reason, std::int64_t bytes, double start) {
  const HotUpdateOutcome outcome{
      result, reason,
      RoundUp(static_cast<double>(bytes) / HotUpdateDownloadAnalyticsReporter::BytesPerKilobyte),
      RoundUp(Time::Realtime() - start)};
  try {
    if (const auto& track = ResourceHooks::Current().track_hot_update_result) track(outcome);
    HotUpdateLog::Info(
        "[HotUpdate][埋点] hot_update_result：result={0}, time={1}, reason={2}, package={3}KB。", result,
        outcome.seconds, reason, outcome.kilobytes);
  } catch (const std::exception& error) {
    HotUpdateLog::Warning("[HotUpdate][埋点] hot_update_result 上报异常：error={0}。", error.what());
  }
}

}  // namespace

HotUpdateDownloadAnalyticsReporter& HotUpdateDownloadAnalyticsReporter::Instance() {
  static auto& reporter =
      *new HotUpdateDownloadAnalyticsReporter(HotUpdateRuntime::AreRemoteAutoTargetsReady);
  return reporter;
}

// Clears the current round only. The process totals, the success flag and the time of the last
// failure report stay.
void HotUpdateDownloadAnalyticsReporter::Reset() {
  scopes_ = pending_work_ = 0;
  lifecycle_ = {};
}

void HotUpdateDownloadAnalyticsReporter::BeginLifecycle() {
  if (!lifecycle_.start) lifecycle_.start = Time::Realtime();
  ++scopes_;
}

void HotUpdateDownloadAnalyticsReporter::EndLifecycle() {
  // Held at zero because a surplus end would otherwise cancel out the next begin, and a round
  // could finish with a scope still open.
  scopes_ = std::max(0, scopes_ - 1);
  TryCompleteLifecycle();
}

void HotUpdateDownloadAnalyticsReporter::EndPendingWork() {
  pending_work_ = std::max(0, pending_work_ - 1);
  TryCompleteLifecycle();
}

void HotUpdateDownloadAnalyticsReporter::MarkStarted(const std::string& taskKey) {
  if (IsBlank(taskKey) || !lifecycle_.active_tasks.insert(taskKey).second) return;
  if (!lifecycle_.start) lifecycle_.start = Time::Realtime();
  if (!first_download_) first_download_ = Time::Realtime();
}

void HotUpdateDownloadAnalyticsReporter::RecordTransferCompleted(const std::string& taskKey,
                                                                 std::int64_t downloadedBytes) {
  // Bytes count only for a task that is still active, so RecordTransferCompleted followed by
  // ReportCompleted for the same key adds them once.
  if (!lifecycle_.active_tasks.erase(taskKey)) return;
  AddBytes(lifecycle_.bytes, downloadedBytes);
  AddBytes(process_bytes_, downloadedBytes);
}

void HotUpdateDownloadAnalyticsReporter::ReportCompleted(const std::string& taskKey,
                                                         const HotUpdateTargetKey& target, bool succeeded,
                                                         std::int64_t downloadedBytes) {
  RecordTransferCompleted(taskKey, downloadedBytes);
  if (succeeded) {
    // A retry that succeeds takes back its earlier failure. A failure with a blank key cannot be
    // matched to a retry, so it fails the whole round.
    if (lifecycle_.failed_tasks.erase(taskKey)) {
      HotUpdateLog::Info("[HotUpdate][埋点] 热更子任务重试成功，撤销失败记录：target={0}。", target);
    }
  } else if (IsBlank(taskKey)) {
    MarkLifecycleFailed();
  } else {
    lifecycle_.failed_tasks.insert(taskKey);
    NoteNetworkUnreachable();
    HotUpdateLog::Info("[HotUpdate][埋点] 已记录热更子任务失败：target={0}。", target);
  }
}

void HotUpdateDownloadAnalyticsReporter::MarkLifecycleFailed() {
  lifecycle_.fatal = true;
  NoteNetworkUnreachable();
}

void HotUpdateDownloadAnalyticsReporter::NoteNetworkUnreachable() {
  // Sampled at each failure and never unset within the round: one failure while offline makes the
  // reason "no_net" even if the network returns.
  lifecycle_.saw_no_network |= !Device::IsNetworkReachable();
}

void HotUpdateDownloadAnalyticsReporter::TryCompleteLifecycle() {
  if (scopes_ > 0 || pending_work_ > 0 || !lifecycle_.active_tasks.empty()) return;
  if (lifecycle_.fatal || !lifecycle_.failed_tasks.empty()) {
    ReportRoundFailed();
  } else {
    TryReportHotUpdateCompleted();
  }
  lifecycle_ = {};
}

void HotUpdateDownloadAnalyticsReporter::ReportRoundFailed() {
  // The window runs from the last report sent; skipped failures do not extend it.
  if (last_failure_report_ && Time::Realtime() - *last_failure_report_ < FailureDeduplicationSeconds) {
    HotUpdateLog::Info("[HotUpdate][埋点] 十分钟内已有热更失败记录，跳过重复上报。");
    return;
  }
  last_failure_report_ = Time::Realtime();
  Track("fail", lifecycle_.saw_no_network ? "no_net" : "time_out", lifecycle_.bytes,
        lifecycle_.start.value_or(0));
}

void HotUpdateDownloadAnalyticsReporter::TryReportHotUpdateCompleted() {
  // Readiness is asked last, once something has been downloaded and no success was sent. If a
  // failed round brought 300 bytes and the next 700, success reports 1000, timed from the first
  // download.
  if (success_reported_ || !first_download_ || !all_ready_()) return;
  success_reported_ = true;
  Track("success", "", process_bytes_, *first_download_);
}

}  // namespace purlwick
