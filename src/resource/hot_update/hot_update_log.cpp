/*
 * Builds the hot update's messages and sends them through Write, which lets only errors pass until
 * Configure has been given the debug environment. The filter sits behind the formatting, so a
 * dropped message has still been formatted. Progress is cut down to tenths: each tracer keeps its
 * own last bucket and logs only when a higher one is reached.
 */
#include "resource/hot_update/hot_update_log.h"

#include <algorithm>

#include "base/console.h"
#include "base/date_time.h"
#include "base/random.h"
#include "base/scheduler.h"
#include "engine/packages/downloader.h"
#include "engine/storage/application.h"

namespace purlwick {
namespace {

// Shared by the whole process. Information and warnings written before Configure are dropped.
bool detailed = false;

std::string DescribeCounts(const Downloader& downloader) {
  return Format("files={0}/{1}, bytes={2}/{3}", downloader.CurrentFiles(), downloader.TotalFiles(),
                HotUpdateLog::FormatBytes(downloader.CurrentBytes()),
                HotUpdateLog::FormatBytes(downloader.TotalBytes()));
}

}  // namespace

void HotUpdateLog::Configure(std::string_view environment) {
  detailed = IsLevelEnabled(environment, HotUpdateLogLevel::Info);
}

// The comparison is exact, so "Debug" does not count. Information and warnings are treated alike,
// which lets Configure store a single flag.
bool HotUpdateLog::IsLevelEnabled(std::string_view environment, HotUpdateLogLevel level) {
  return level == HotUpdateLogLevel::Error || environment == "debug";
}

// Made on first use and then fixed for the life of the process, so the lines of one run can be
// matched.
const std::string& HotUpdateLog::RunId() {
  // Not drawn from the game's source: whether a line was logged must not change the game's luck.
  static const std::string id = Random(WallClock::UtcNow().Ticks()).Guid().substr(0, 8);
  return id;
}

void HotUpdateLog::Write(HotUpdateLogLevel level, const std::string& message) {
  if (level != HotUpdateLogLevel::Error && !detailed) return;
  // Indexed by the level's numeric value, so the order must follow HotUpdateLogLevel.
  constexpr LogKind kKinds[] = {LogKind::Log, LogKind::Warning, LogKind::Error};
  Console::Write(kKinds[static_cast<int>(level)],
                 Format("{0} [run={1}, app={2}]", message, RunId(), Application::Version()));
}

// Counts in units of 1024, unlike the analytics reporter's 1000: 1023 gives "1023 B" and 1536
// gives "1.5 KB".
std::string HotUpdateLog::FormatBytes(std::int64_t bytes) {
  constexpr double kKilobyte = 1024, kMegabyte = 1024 * 1024;
  const auto size = static_cast<double>(bytes);
  if (size < kKilobyte) return Format("{0} B", bytes);
  return size < kMegabyte ? Format("{0:F1} KB", size / kKilobyte) : Format("{0:F1} MB", size / kMegabyte);
}

// Never negative, even if the start lies ahead of the clock.
double HotUpdateLog::SecondsSince(double startRealtime) {
  return std::max(0.0, Time::Realtime() - startRealtime);
}

std::string HotUpdateLog::FormatElapsedMs(double startRealtime) {
  return Format("{0:F0}ms", SecondsSince(startRealtime) * 1000);
}

// With a last bucket of 1, progress 0.37 stores 3 and returns true, so bucket 2 is skipped; the
// next true comes at 0.4. Starting from 0, no progress gives no line.
bool HotUpdateLog::TryAdvanceProgressBucket(float progress, int& lastBucket) {
  const int bucket = static_cast<int>(std::clamp(progress * 10, 0.f, 10.f));
  if (bucket <= lastBucket) return false;
  lastBucket = bucket;
  return true;
}

void HotUpdateLog::TraceProgress(std::string_view scope, float progress, int& lastBucket,
                                 std::string_view details) {
  if (TryAdvanceProgressBucket(progress, lastBucket)) {
    Info("[HotUpdate][进度] {0} {1}% {2}", scope, lastBucket * 10, details);
  }
}

// The coroutine owns the operation and its texts, as it may outlive the caller's.
Task<> HotUpdateLog::TraceUntilDone(std::shared_ptr<const Operation> operation, std::string scope,
                                    std::string details, CancellationToken token) {
  // Progress is traced before the end is tested, so the final tenth is logged even when the
  // operation is done at the first look.
  for (int bucket = 0;; co_await NextFrame(token)) {
    TraceProgress(scope, operation->Progress(), bucket, details);
    if (operation->IsDone()) break;
  }
}

void HotUpdateLog::TraceDownloadPlan(const Downloader& downloader, const DownloadLabel& label) {
  Info(
      "[HotUpdate][资源] 缓存核对结果（大小按缺失 Bundle 完整文件计算，不代表精确网络剩余量）：{0}, "
      "files={1}, bundleBytes={2}。",
      label, downloader.TotalFiles(), FormatBytes(downloader.TotalBytes()));
}

// Call this before Begin, or the first events go unlogged. The handlers copy the label, which may
// be a temporary, but refer to the downloader whose own signals call them.
void HotUpdateLog::TraceDownloader(Downloader& downloader, const DownloadLabel& label) {
  TraceDownloadPlan(downloader, label);
  downloader.FileStarted.Connect(downloader, [label](const BundleInfo& bundle) {
    Info("[HotUpdate][资源][文件] {0}, bundle={1}, file={2}, size={3}。", label, bundle.name,
         bundle.FileName(), FormatBytes(bundle.size));
  });
  // The bucket lives inside the handler, so each traced downloader counts its own tenths.
  downloader.Progressed.Connect(downloader, [&downloader, label, bucket = 0]() mutable {
    if (!TryAdvanceProgressBucket(downloader.Progress(), bucket)) return;
    Info("[HotUpdate][进度] [{0}] Bundle {1}% version={2}, target={3}, {4}", label.package, bucket * 10,
         label.version, label.target, DescribeCounts(downloader));
  });
  downloader.FileFailed.Connect(downloader, [label](const std::string& file, const std::string& error) {
    Error("[HotUpdate][资源] Bundle 下载错误：{0}, file={1}, error={2}。", label, file, error);
  });
  downloader.Completed.Connect(downloader, [&downloader, label] {
    if (downloader.Succeeded()) {
      Info("[HotUpdate][资源] Bundle 下载完成：{0}, {1}。", label, DescribeCounts(downloader));
    } else {
      Error("[HotUpdate][资源] Bundle 下载失败：{0}, {1}, error={2}。", label, DescribeCounts(downloader),
            downloader.Error());
    }
  });
}

}  // namespace purlwick
