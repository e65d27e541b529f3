/*
 * Compares the active version of the App and Shared packages with the one the server names, and
 * moves to the server's when they differ. StartOrJoin runs RefreshBoth as a routine, which takes
 * both packages through RefreshWithRetry at once. Refresh fetches the version; Update then fetches
 * the manifest and the built-in bundles, and either activates it or has Stage download it for the
 * next start. The packages share the right to activate and the best finding, and End completes the
 * one source that all callers wait on.
 */
#include "resource/hot_update/remote_refresh.h"

#include "base/console.h"
#include "base/scheduler.h"
#include "base/strings.h"
#include "resource/hot_update/download_analytics.h"
#include "resource/hot_update/hot_update_log.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "resource/hot_update/remote_service.h"
#include "resource/hot_update/version_downloads.h"

namespace purlwick {
namespace {

using Kind = HotUpdatePackageKind;
using Log = HotUpdateLog;
using Reporter = HotUpdateDownloadAnalyticsReporter;

constexpr int kTimeout = HotUpdateConstants::ManifestTimeoutSeconds;

// Callers join this to their format string, so a package name must contain no braces.
std::string Tag(Kind kind) { return "[HotUpdate][对比文件] [" + PackageNameOf(kind) + "] "; }

}  // namespace

RemoteRefresh::~RemoteRefresh() {
  if (!running_) return;
  // The routines stop first, so that none goes on using the object while it is torn down. End
  // still completes the source, which releases whoever waits on the cancelled refresh.
  StopRoutines(this);
  Expire();
  Log::Info("[HotUpdate][对比文件] 远端对比任务已取消。");
  End();
}

const char* RemoteRefresh::BestFinding() const {
  // Indexed by Finding, whose order is also the ranking that Note goes by. A new finding needs its
  // name at the same position.
  constexpr const char* kNames[] = {"keep-local", "missing-catalog", "same-version", "activated"};
  return kNames[static_cast<int>(best_)];
}

CompletionSource<bool> RemoteRefresh::StartOrJoin(bool allowActivation) {
  if (running_) {
    // The allowActivation of a joining caller is ignored.
    Log::Info("[HotUpdate][对比文件] 远端对比任务已在运行，复用当前任务。");
    return *running_;
  }
  can_activate_ = allowActivation;
  // running_ is filled before the routine starts, because End takes the source out of it. The copy
  // is what gets returned, since running_ may be empty again by then.
  const CompletionSource<bool> refresh = running_.emplace();
  StartRoutine(this, RefreshBoth());
  return refresh;
}

Task<> RemoteRefresh::RefreshBoth() {
  Reporter::Instance().BeginLifecycle();
  started_at_ = Time::Realtime();
  Log::Info("[HotUpdate][对比文件] AppPackage/SharedPackage 开始并行下载远端对比文件。");
  try {
    co_await WhenAll(RefreshWithRetry(Kind::App), RefreshWithRetry(Kind::Shared));
  } catch (const std::exception& error) {
    // An exception is not retried as Attempt::Retry is. It is caught here so that End still runs
    // and the waiting callers are released.
    Reporter::Instance().MarkLifecycleFailed();
    Log::Error("[HotUpdate][对比文件] 游戏内远端对比文件刷新异常，保留当前本地版本：{0}",
               DescribeException(error));
  }
  End();
}

void RemoteRefresh::End() {
  Log::Info("[HotUpdate][对比文件] AppPackage/SharedPackage 远端对比流程结束：elapsed={0}。",
            Log::FormatElapsedMs(started_at_));
  // Needs a running refresh, since it dereferences running_. That is emptied before the result is
  // set, so a waiter that answers by calling StartOrJoin begins a new refresh instead of joining
  // this finished one.
  const CompletionSource<bool> refresh = *std::exchange(running_, std::nullopt);
  Reporter::Instance().EndLifecycle();
  refresh.SetResult(true);
}

Task<> RemoteRefresh::RefreshWithRetry(Kind kind) {
  // Each attempt begins again with the version request, so it follows a version published in the
  // meantime. With a maximum of 3 there are three attempts and two delays, as the last failure
  // breaks off before waiting.
  for (int attempt = 1; co_await Refresh(kind) == Attempt::Retry; ++attempt) {
    if (attempt == HotUpdateConstants::CompareFileMaximumAttempts) {
      Reporter::Instance().MarkLifecycleFailed();
      Log::Error(Tag(kind) + "已达到最大尝试次数 {0}，本轮停止刷新。", attempt);
      break;
    }
    const double delay = HotUpdateDownloadRetryPolicy().CalculateRetryDelay(attempt, 0);
    Log::Warning(Tag(kind) + "第 {0} 次尝试失败，{1:F0} 秒后后台重试。", attempt, delay);
    co_await Delay(delay);
  }
}

Task<RemoteRefresh::Attempt> RemoteRefresh::Refresh(Kind kind) {
  const std::string name = PackageNameOf(kind);
  Package& package = PackageManager::GetOrCreate(name);
  // A copy, taken before the first wait, so the comparison and the messages below use the version
  // that was active when the attempt began.
  const std::string local = package.ActiveVersion();
  const std::string file = VersionFileName(name);
  Log::Info(Tag(kind) + "开始下载 version 对比文件：localVersion={0}, timeout={1}s, url={2}。", local,
            kTimeout, DescribeCompareFileUrl(kind, file));
  const double start = Time::Realtime();
  const auto request = package.RequestVersion(kTimeout);
  co_await Log::TraceUntilDone(request, "[" + name + "] version 对比文件",
                               "localVersion=" + local + ", file=" + file);
  const std::string elapsed = Log::FormatElapsedMs(start);

  if (!request->Succeeded()) {
    // A 404 or 403 counts as an answer, not as a failure: nothing is published, so trying again
    // would not help.
    const bool unpublished = HotUpdateRemoteCatalogGate::IsMissingRemoteCatalog(request->Error());
    if (unpublished) {
      Note(Finding::MissingCatalog);
      Log::Info(
          Tag(kind) + "远端尚无 version 对比文件，使用底包清单，不预取 Remote 包：elapsed={0}, error={1}",
          elapsed, request->Error());
    } else {
      Log::Warning(Tag(kind) + "version 对比文件下载失败，保留当前 Manifest：elapsed={0}, error={1}", elapsed,
                   request->Error());
    }
    // Runs for both outcomes, so each failed attempt asks for the prefetch of the current content
    // again.
    HotUpdateRuntime::StartBackgroundPrefetch(kind);
    co_return unpublished ? Attempt::Done : Attempt::Retry;
  }

  const std::string& remote = request->version;
  Log::Info(Tag(kind) + "version 对比文件下载完成：remoteVersion={0}, localVersion={1}, elapsed={2}。",
            remote, local, elapsed);
  // The stored list is read afresh, since a start may have set the version aside after this
  // refresh began. The version in use is not looked up.
  if (remote != local && HotUpdatePersistentStateStore::Load().IsSetAside(kind, remote)) {
    Log::Warning(Tag(kind) + "远端版本 {0} 曾未能加载，已被搁置，保留当前版本 {1}。", remote, local);
    // This package stays on the version in use for good, and the server still holds its files: it came from
    // there, or was published before the game shipped, and publishing keeps the files of earlier versions.
    // What only the server gives is therefore fetched for it, as for the version that the server names.
    HotUpdateRuntime::SetRemoteCatalogAvailable(kind, true);
    HotUpdateRuntime::StartBackgroundPrefetch(kind);
    co_return Attempt::Done;
  }
  // Versions have no order, so publishing an earlier one again rolls players back.
  if (remote != local) co_return co_await Update(kind, local, remote);
  Log::Info(Tag(kind) + "本地版本与远端一致，跳过 hash/manifest 对比文件下载。");
  Commit(kind, remote);
  co_return Attempt::Done;
}

// The strings are taken by value because the coroutine uses them after its waits.
Task<RemoteRefresh::Attempt> RemoteRefresh::Update(Kind kind, std::string local, std::string remote) {
  const std::string name = PackageNameOf(kind);
  const std::string hash_file = HashFileName(name, remote);
  const std::string manifest_file = ManifestFileName(name, remote);
  Log::Info(Tag(kind) + "版本变化，开始下载 hash/manifest 对比文件：local={0} → remote={1}。", local, remote);
  Log::Info(Tag(kind) +
                "开始下载 hash/manifest 对比文件：version={0}, timeout={1}s, hash={2}, manifest={3}。"
                "沙盒已有对应文件时会直接复用，不会重复下载。",
            remote, kTimeout, DescribeCompareFileUrl(kind, hash_file),
            DescribeCompareFileUrl(kind, manifest_file));
  const double start = Time::Realtime();
  const auto prefetch = PackageManager::GetOrCreate(name).PrefetchManifest(remote, kTimeout);
  co_await Log::TraceUntilDone(
      prefetch, "[" + name + "] hash/manifest 对比文件",
      Format("version={0}, hash={1}, manifest={2}", remote, hash_file, manifest_file));
  if (!prefetch->Succeeded())
    co_return KeepCurrentManifest(kind, "预取远端 Manifest 失败：" + prefetch->Error());

  Log::Info(Tag(kind) + "hash/manifest 对比文件就绪：elapsed={0}，开始检查底包安全依赖。",
            Log::FormatElapsedMs(start));
  // Comes before both activation and staging, so a manifest whose built-in bundles could not be
  // fetched is neither switched to nor recorded as a candidate.
  const std::string error = co_await EnsureBuiltinSafetyBundles(kind, prefetch->manifest);
  if (!error.empty()) co_return KeepCurrentManifest(kind, error);
  // Read only now, after the downloads, so a ForbidActivation during them still turns this update
  // into a staged one.
  if (!can_activate_) co_return co_await Stage(kind, local, prefetch->manifest);

  const auto activated = co_await packages_.ActivateManifest(kind, remote, HotUpdateVersionSource::Remote,
                                                             HotUpdateAvailability::Ready);
  if (!activated.IsUsable()) co_return KeepCurrentManifest(kind, activated.Error);
  // Commit notes SameVersion afterwards, but Note keeps the higher finding, so Activated stands.
  Note(Finding::Activated);
  Commit(kind, remote);
  co_return Attempt::Done;
}

// Notes no finding, so a refresh that only stages leaves BestFinding as it was.
Task<RemoteRefresh::Attempt> RemoteRefresh::Stage(Kind kind, std::string local,
                                                  std::shared_ptr<const Manifest> manifest) {
  const std::string error = co_await DownloadStagedRemoteAutoBundles(kind, manifest);
  if (!error.empty()) {
    Log::Warning(Tag(kind) + "新版本后台暂存失败，保留当前 Manifest：{0}", error);
    // Every failure here is retried, even a 404: the server has already named this version, so its
    // files are expected to be there.
    co_return Attempt::Retry;
  }
  // Recorded only after the download succeeded, so the next start is not sent to a version whose
  // RemoteAuto content is still incomplete.
  SetCandidate(kind, manifest->version);
  Log::Info(Tag(kind) + "新版本已后台暂存，当前会话继续使用 {0}，下次冷启动激活 {1}。", local,
            manifest->version);
  co_return Attempt::Done;
}

RemoteRefresh::Attempt RemoteRefresh::KeepCurrentManifest(Kind kind, const std::string& error) {
  // Judged by the error text alone, so errors passed in must keep the HTTP code that the download
  // reported.
  const bool unpublished = HotUpdateRemoteCatalogGate::IsMissingRemoteCatalog(error);
  if (unpublished) {
    Note(Finding::MissingCatalog);
    Log::Info(Tag(kind) + "远端尚无 Manifest，保留当前 Manifest：{0}", error);
  } else {
    Log::Warning(Tag(kind) + "远端 Manifest 不可用，保留当前 Manifest：{0}", error);
  }
  HotUpdateRuntime::StartBackgroundPrefetch(kind);
  return unpublished ? Attempt::Done : Attempt::Retry;
}

// The package now runs on the version that the server publishes.
void RemoteRefresh::Commit(Kind kind, const std::string& version) {
  HotUpdateRuntime::SetRemoteCatalogAvailable(kind, true);
  Note(Finding::SameVersion);
  packages_.Publish({.PackageKind = kind,
                     .ActiveVersion = version,
                     .VersionSource = HotUpdateVersionSource::Remote,
                     .Availability = HotUpdateAvailability::Ready});
  // The version already runs, yet it stays a candidate until a start has loaded it, unless it is
  // built in or the last known good.
  SetCandidate(kind, version);
  Log::Info(Tag(kind) + "远端 Manifest 已应用生效：version={0}, source={1}。", version,
            HotUpdateVersionSource::Remote);
  HotUpdateRuntime::StartBackgroundPrefetch(kind);
}

// The built-in version and the last known good have loaded already; any other must load before it is good.
void RemoteRefresh::SetCandidate(Kind kind, const std::string& version) {
  const bool builtin = version == packages_.Config().GetBuiltinPackageVersion(kind);
  // Change may throw std::filesystem::filesystem_error. Nothing catches it before RefreshBoth, so
  // a failed write ends the refresh without a retry.
  HotUpdatePersistentStateStore::Change([&](HotUpdatePersistentState& state) {
    // Set aside while this refresh was fetching it, by a start on it that failed meanwhile: never taken
    // again.
    if (state.IsSetAside(kind, version)) return;
    if (builtin) state.LastKnownGood(kind) = version;
    // With A as last known good, B becomes the candidate, while A clears it. Naming the present
    // candidate again keeps its count of failed starts.
    state.SetCandidate(kind, builtin || version == state.LastKnownGood(kind) ? "" : version);
  });
}

std::string RemoteRefresh::DescribeCompareFileUrl(Kind kind, const std::string& fileName) const {
  // The service's constructor throws std::invalid_argument when the configuration is invalid or
  // remote content is disabled, so a refresh needs both in order even to log its addresses.
  return Join(HotUpdateRemoteService(packages_.Config(), kind).GetRemoteUrls(fileName), " | ");
}

}  // namespace purlwick
