// The hot update's console lines. Each is stamped with the run and the app version; outside a debug
// environment only errors appear.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/cancellation.h"
#include "base/format.h"
#include "base/task.h"

namespace purlwick {

class Downloader;
class Operation;

enum class HotUpdateLogLevel { Info, Warning, Error };

// What a download is for, as its lines name it.
struct DownloadLabel {
  std::string package;
  std::string version;
  std::string target;

  std::string ToString() const {
    return Format("package={0}, version={1}, target={2}", package, version, target);
  }
};

class HotUpdateLog {
 public:
  static void Configure(std::string_view environment);
  static bool IsLevelEnabled(std::string_view environment, HotUpdateLogLevel level);
  static const std::string& RunId();

  static void Info(std::string_view pattern, const auto&... args) {
    Write(HotUpdateLogLevel::Info, Format(pattern, args...));
  }
  static void Warning(std::string_view pattern, const auto&... args) {
    Write(HotUpdateLogLevel::Warning, Format(pattern, args...));
  }
  static void Error(std::string_view pattern, const auto&... args) {
    Write(HotUpdateLogLevel::Error, Format(pattern, args...));
  }

  static std::string FormatBytes(std::int64_t bytes);
  // Both measure from a Time::Realtime.
  static double SecondsSince(double startRealtime);
  static std::string FormatElapsedMs(double startRealtime);

  // Whether the progress has reached a further tenth, which is then stored.
  static bool TryAdvanceProgressBucket(float progress, int& lastBucket);
  static void TraceProgress(std::string_view scope, float progress, int& lastBucket,
                            std::string_view details);
  // Waits for the operation, tracing its progress.
  static Task<> TraceUntilDone(std::shared_ptr<const Operation> operation, std::string scope,
                               std::string details, CancellationToken token = {});

  static void TraceDownloadPlan(const Downloader& downloader, const DownloadLabel& label);
  // The plan now, and the downloader's files, progress and end as they happen.
  static void TraceDownloader(Downloader& downloader, const DownloadLabel& label);

 private:
  static void Write(HotUpdateLogLevel level, const std::string& message);
};

}  // namespace purlwick
