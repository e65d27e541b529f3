/*
 * Downloads the bundles that a manifest needs before it can be activated or staged, picking them
 * by tag. EnsureBuiltinSafetyBundles fetches the built-in ones under a deadline;
 * DownloadStagedRemoteAutoBundles fetches the RemoteAuto ones tag by tag with no deadline of its
 * own. Both compare the free disk space with the need first, then run their downloaders through
 * Download, which also reports to the analytics. They answer with an error text, empty on success,
 * and leave it to the caller to keep the old manifest.
 */
#include "resource/hot_update/version_downloads.h"

#include "base/scheduler.h"
#include "base/strings.h"
#include "engine/packages/package.h"
#include "resource/hot_update/download_analytics.h"
#include "resource/hot_update/hot_update_constants.h"
#include "resource/hot_update/hot_update_log.h"
#include "resource/hot_update/hot_update_runtime.h"

namespace purlwick {
namespace {

using Constants = HotUpdateConstants;
using Log = HotUpdateLog;

// Has no per-download trace, as the total in DownloadStagedRemoteAutoBundles is only counted and
// never begun.
std::unique_ptr<Downloader> DownloaderFor(const Manifest& manifest, const std::string& tag) {
  return PackageManager::GetOrCreate(manifest.package)
      .CreateDownloader(manifest, manifest.BundlesTagged(tag), Constants::DownloaderLimits);
}

std::unique_ptr<Downloader> TracedDownloaderFor(const Manifest& manifest, const std::string& tag) {
  auto downloader = DownloaderFor(manifest, tag);
  Log::TraceDownloader(*downloader, {manifest.package, manifest.version, "AssetTag/" + tag});
  return downloader;
}

// The reporter hears of the end also when the wait is stopped.
Task<> Download(Downloader* downloader, std::string taskKey) {
  // The downloader is borrowed: the caller must keep it alive until this task has ended, as the
  // report reads its byte count last.
  auto& reporter = HotUpdateDownloadAnalyticsReporter::Instance();
  reporter.MarkStarted(taskKey);
  const Finally report([&] { reporter.RecordTransferCompleted(taskKey, downloader->CurrentBytes()); });
  downloader->Begin();
  while (!downloader->IsDone()) co_await NextFrame();
}

Task<std::string> DownloadStagedTag(HotUpdatePackageKind kind, std::shared_ptr<const Manifest> manifest,
                                    std::string tag) {
  const auto downloader = TracedDownloaderFor(*manifest, tag);
  // Nothing left to fetch counts as success and is not reported as a download.
  if (downloader->TotalFiles() == 0) co_return "";
  const double start = Time::Realtime();
  const std::string size = Log::FormatBytes(downloader->TotalBytes());
  Log::Info("[HotUpdate] 下载 {0}  files={1}  size={2}", tag, downloader->TotalFiles(), size);
  // Kind and tag are both in the key because the two packages can download at the same time, and
  // each tag is reported by itself.
  co_await Download(downloader.get(), Format("Staged|{0}|{1}", kind, tag));
  if (!downloader->Succeeded()) co_return "待生效版本 " + tag + " 资源下载失败：" + downloader->Error();
  Log::Info("[HotUpdate] 完成 {0}  size={1}  {2:0.0}s", tag, size, Log::SecondsSince(start));
  co_return "";
}

}  // namespace

Task<std::string> EnsureBuiltinSafetyBundles(HotUpdatePackageKind kind,
                                             std::shared_ptr<const Manifest> manifest) {
  constexpr int kTimeout = Constants::BuiltinSafetyDownloadTimeoutSeconds;
  // Refers into the manifest, which the by-value shared_ptr keeps alive across the waits.
  const std::string& name = manifest->package;
  const auto downloader = TracedDownloaderFor(*manifest, Constants::BuiltinTag);
  if (downloader->TotalFiles() == 0) {
    Log::Info("[HotUpdate][资源] [{0}] 底包安全依赖完整，无需下载。", name);
    co_return "";
  }
  Log::Info("[HotUpdate][资源] [{0}] 开始下载底包安全依赖：files={1}, bytes={2}, timeout={3}s。", name,
            downloader->TotalFiles(), Log::FormatBytes(downloader->TotalBytes()), kTimeout);
  // When the free space cannot be determined, the download goes ahead unchecked.
  if (const auto available = HotUpdateDiskSpace::TryGetAvailableBytes()) {
    const std::int64_t required = Constants::CalculateRequiredFreeBytes(downloader->TotalBytes());
    Log::Info("[HotUpdate][资源] [{0}] 底包安全依赖磁盘检查：required={1}, available={2}。", name,
              Log::FormatBytes(required), Log::FormatBytes(*available));
    // Exactly the required amount is enough.
    if (*available < required) {
      co_return Format(
          "新 Manifest 的底包安全依赖需要 {0} 字节可用空间，当前只有 {1} 字节；继续使用旧 Manifest。",
          required, *available);
    }
  }

  const double start = Time::Realtime();
  // Cancelling makes the downloader finish without success, which ends the waiting loop in
  // Download.
  const Routine deadline = After(*downloader, kTimeout, [running = downloader.get()] { running->Cancel(); });
  co_await Download(downloader.get(), Format("BuiltinSafety|{0}", kind));
  // Tested before the deadline, so a download that completed counts even if the time ran out in
  // the same moment.
  if (downloader->Succeeded()) {
    Log::Info("[HotUpdate][资源] [{0}] 底包安全依赖下载完成：elapsed={1}。", name,
              Log::FormatElapsedMs(start));
    co_return "";
  }
  // A deadline still pending means that the download failed by itself; one that has fired means
  // that it was cancelled for taking too long.
  co_return deadline
      ? "新 Manifest 的底包安全依赖下载失败：" + downloader->Error() + "；继续使用旧 Manifest。"
      : Format("新 Manifest 的底包安全依赖下载超过 {0} 秒；继续使用旧 Manifest。", kTimeout);
}

Task<std::string> DownloadStagedRemoteAutoBundles(HotUpdatePackageKind kind,
                                                  std::shared_ptr<const Manifest> manifest) {
  const std::string& name = manifest->package;
  // Covers the whole RemoteAuto tag, so that the disk check and the log see the full size once,
  // before the work is split by tag.
  const auto total = DownloaderFor(*manifest, Constants::RemoteAutoTag);
  Log::TraceDownloadPlan(*total, {name, manifest->version, "AssetTag/RemoteAuto/Total"});
  // The collected tags are not looked at in this case.
  if (total->TotalFiles() == 0) {
    Log::Info("[HotUpdate][资源] [{0}] 待生效版本没有 RemoteAuto 资源需要下载。", name);
    co_return "";
  }
  const std::int64_t required = Constants::CalculateRequiredFreeBytes(total->TotalBytes());
  if (const auto available = HotUpdateDiskSpace::TryGetAvailableBytes(); available && *available < required) {
    co_return Format("待生效版本 RemoteAuto 资源需要 {0} 字节可用空间，当前只有 {1} 字节。", required,
                     *available);
  }

  std::vector<std::string> tags = HotUpdateRuntime::CollectBackgroundAssetTags(kind);
  Log::Info(
      "[HotUpdate][资源] [{0}] 开始后台暂存待生效版本 RemoteAuto 资源：tags={1}, files={2}, bytes={3}。",
      name, tags.empty() ? Constants::RemoteAutoTag : Join(tags, ","), total->TotalFiles(),
      Log::FormatBytes(total->TotalBytes()));
  // Goes last, so the tags collected for background loading come first and this one picks up the
  // rest. The log above is written before it is added and names it only when there are no others.
  tags.push_back(Constants::RemoteAutoTag);
  for (const std::string& tag : tags) {
    // The first failure ends the staging and skips the remaining tags. RemoteRefresh then retries
    // from the version request.
    if (std::string error = co_await DownloadStagedTag(kind, manifest, tag); !error.empty()) co_return error;
  }
  Log::Info("[HotUpdate][资源] [{0}] 待生效版本 RemoteAuto 资源后台暂存完成。", name);
  co_return "";
}

}  // namespace purlwick
