// Groups the hot update's downloads into lifecycles and reports how each ended: success once per
// process, failure at most once in ten minutes. A lifecycle ends when no refresh, no pending work
// and no transfer is left.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "resource/hot_update/hot_update_state.h"

namespace purlwick {

class HotUpdateDownloadAnalyticsReporter {
 public:
  static constexpr double FailureDeduplicationSeconds = 600;
  static constexpr double BytesPerKilobyte = 1000;

  // The process's reporter.
  static HotUpdateDownloadAnalyticsReporter& Instance();

  // Success is reported only once `allReady` says that all automatic content is on the device.
  explicit HotUpdateDownloadAnalyticsReporter(std::function<bool()> allReady)
      : all_ready_(std::move(allReady)) {}

  // Keeps what it knows about the process as a whole.
  void Reset();

  void BeginLifecycle();
  void EndLifecycle();
  void BeginPendingWork() { ++pending_work_; }
  void EndPendingWork();

  void MarkStarted(const std::string& taskKey);
  void RecordTransferCompleted(const std::string& taskKey, std::int64_t downloadedBytes);
  // A failure is forgotten when the same task later succeeds.
  void ReportCompleted(const std::string& taskKey, const HotUpdateTargetKey& target, bool succeeded,
                       std::int64_t downloadedBytes);
  void MarkLifecycleFailed();
  void TryCompleteLifecycle();

 private:
  struct Lifecycle {
    std::set<std::string> active_tasks;
    std::set<std::string> failed_tasks;
    std::optional<double> start;
    std::int64_t bytes = 0;
    bool fatal = false;
    bool saw_no_network = false;
  };

  void NoteNetworkUnreachable();
  void ReportRoundFailed();
  void TryReportHotUpdateCompleted();

  std::function<bool()> all_ready_;
  int scopes_ = 0;
  int pending_work_ = 0;
  Lifecycle lifecycle_;
  std::optional<double> last_failure_report_;
  std::optional<double> first_download_;
  std::int64_t process_bytes_ = 0;
  bool success_reported_ = false;
};

}  // namespace purlwick
