/*
 * Brings a package up in two steps, first its file system and then a manifest, and publishes the
 * outcome to the shared state. Offline only the built-in version is tried; with remote content
 * enabled ActivateBestLocal goes through the stored versions first. ActivateManifest publishes its
 * own success but only returns a failure, so the caller decides whether to try another version or
 * publish that failure as final.
 */
#include "resource/hot_update/package_set.h"

#include "base/scheduler.h"
#include "base/strings.h"
#include "resource/hot_update/hot_update_log.h"
#include "resource/hot_update/remote_service.h"

namespace purlwick {
namespace {

using Availability = HotUpdateAvailability;
using Kind = HotUpdatePackageKind;
using Source = HotUpdateVersionSource;

// The active version stays empty and the source None, so such a snapshot never claims an active
// manifest. A blank error is replaced, so that a failure always carries some text.
HotUpdatePackageSnapshot Failure(Kind kind, const std::string& error) {
  return {.PackageKind = kind,
          .Availability = Availability::Failed,
          .Error = IsBlank(error) ? "未知错误。" : error};
}

}  // namespace

HotUpdatePackageSnapshot PackageSet::Publish(HotUpdatePackageSnapshot snapshot) {
  // Overwrites whatever the caller put here, so published snapshots agree with the configuration
  // on the built-in version.
  snapshot.BuiltinVersion = config_.GetBuiltinPackageVersion(snapshot.PackageKind);
  state_.SetPackage(snapshot);
  return snapshot;
}

std::optional<RemoteOptions> PackageSet::RemoteOptionsFor(Kind kind) const {
  // With no options the package is initialised for local content only.
  if (!config_.remoteEnabled) return std::nullopt;
  return RemoteOptions{.service = std::make_shared<HotUpdateRemoteService>(config_, kind),
                       .retry_policy = std::make_shared<HotUpdateDownloadRetryPolicy>(),
                       .max_transfers = HotUpdateConstants::DownloadMaximumConcurrency,
                       .bundle_watchdog_seconds = HotUpdateConstants::BundleDownloadWatchdogTimeoutSeconds,
                       .resume_minimum_bytes = HotUpdateConstants::DownloadResumeMinimumSizeBytes,
                       .required_tag = HotUpdateConstants::BuiltinTag};
}

Task<HotUpdatePackageSnapshot> PackageSet::InitializeLocal(Kind kind, HotUpdatePersistentState stored,
                                                           CancellationToken token) {
  const std::string name = PackageNameOf(kind);
  HotUpdateLog::Info("[HotUpdate] [{0}] 初始化文件系统：remoteEnabled={1}, copyBuiltinManifest={1}。", name,
                     config_.remoteEnabled);
  const double start = Time::Realtime();
  const auto operation = PackageManager::GetOrCreate(name).Initialize(RemoteOptionsFor(kind));
  co_await WaitUntil([operation] { return operation->IsDone(); }, token);
  if (!operation->Succeeded()) co_return Publish(Failure(kind, operation->Error()));
  HotUpdateLog::Info(
      "[HotUpdate] [{0}] 文件系统初始化完成：elapsed={1}。{2}", name, HotUpdateLog::FormatElapsedMs(start),
      config_.remoteEnabled ? "这一步会把底包 hash/manifest 复制到沙盒，不会请求远端 .version。"
                            : "离线模式只使用底包，不会下载对比文件。");
  if (config_.remoteEnabled) co_return co_await ActivateBestLocal(kind, std::move(stored), token);

  HotUpdateLog::Info("[HotUpdate] [{0}] 远端资源未启用，使用底包 Manifest。", name);
  const auto result = co_await ActivateManifest(kind, config_.GetBuiltinPackageVersion(kind), Source::Builtin,
                                                Availability::Ready, token);
  // A usable result was already published by ActivateManifest, and publishing it again would
  // signal PackageChanged twice. A failure has not been published yet.
  co_return result.IsUsable() ? result : Publish(result);
}

Task<HotUpdatePackageSnapshot> PackageSet::ActivateBestLocal(Kind kind, HotUpdatePersistentState stored,
                                                             CancellationToken token) {
  const std::string name = PackageNameOf(kind);
  // Collects the reason for each failed try, so that the final error tells the whole story, for
  // example "Candidate：timeout | Builtin：not found". Skipped versions leave no entry.
  std::vector<std::string> errors;
  // The candidate has not loaded yet: should it fail to, the start sets it aside and begins again.
  const struct {
    std::string version;
    Source source;
    const char* label;
  } tries[] = {{stored.Candidate(kind), Source::Remote, "Candidate"},
               {stored.LastKnownGood(kind), Source::LastKnownGood, "LastKnownGood"}};
  for (const auto& [version, source, label] : tries) {
    // A version set aside earlier is not tried again, even if it is still stored as a candidate or
    // last known good.
    if (version.empty() || stored.IsSetAside(kind, version)) continue;
    HotUpdateLog::Info(
        "[HotUpdate][对比文件] [{0}] 尝试使用{1}版本：{2}。沙盒缺失时会下载该版本的 hash/manifest。", name,
        label, version);
    // Degraded counts as usable, so the first of these versions that loads ends the search.
    const auto result = co_await ActivateManifest(kind, version, source, Availability::Degraded, token);
    if (result.IsUsable()) {
      HotUpdateLog::Info("[HotUpdate] 清单 {0} 使用 {1}={2}", name, label, version);
      co_return result;
    }
    errors.push_back(std::string(label) + "：" + result.Error);
  }

  const std::string& builtin = config_.GetBuiltinPackageVersion(kind);
  HotUpdateLog::Info("[HotUpdate] 清单 {0} 使用 Builtin={1}", name, builtin);
  auto result =
      co_await ActivateManifest(kind, builtin, Source::Builtin,
                                kind == Kind::Shared ? Availability::Degraded : Availability::Ready, token);
  if (result.IsUsable()) co_return result;
  errors.push_back("Builtin：" + result.Error);
  result.Error = Join(errors, " | ");
  if (kind == Kind::Shared) {
    // Shared content may be missing without failing the package. The snapshot is then usable but
    // has an empty active version, so IsUsable gives true and HasActiveManifest false. The app
    // package stays Failed.
    result.Availability = Availability::Degraded;
    HotUpdateLog::Error("[HotUpdate][对比文件] {0}Package 最终降级，未能应用可用 Manifest：{1}", kind,
                        result.Error);
  }
  co_return Publish(result);
}

Task<HotUpdatePackageSnapshot> PackageSet::ActivateManifest(Kind kind, std::string version, Source source,
                                                            Availability availability,
                                                            CancellationToken token) {
  // A blank version is refused before the package is touched, so whatever manifest it has remains.
  if (IsBlank(version)) co_return Failure(kind, Format("{0} PackageVersion 为空。", source));
  const std::string name = PackageNameOf(kind);
  const std::string details = Format("version={0}, source={1}", version, source);
  HotUpdateLog::Info(
      "[HotUpdate][对比文件] [{0}] 开始应用 Manifest：{1}。沙盒缺失对应 hash/manifest 时会从 CDN "
      "下载对比文件。",
      name, details);
  const double start = Time::Realtime();
  const Ref<Package> package = PackageManager::GetOrCreate(name);
  const auto operation = package->LoadManifest(version, HotUpdateConstants::ManifestTimeoutSeconds);
  co_await HotUpdateLog::TraceUntilDone(operation, "[" + name + "] 应用 Manifest", details, token);
  if (!operation->Succeeded()) co_return Failure(kind, operation->Error());
  // A load can report success and still leave another version active. Publishing the requested one
  // would then make the state disagree with the package.
  if (package->ActiveVersion() != version) {
    co_return Failure(kind,
                      "Manifest 版本不一致：expected=" + version + ", actual=" + package->ActiveVersion());
  }

  // This is the only publish in the method, reached after all checks. Listeners therefore do not
  // see the failed tries that come before a working version.
  const auto result = Publish(
      {.PackageKind = kind, .ActiveVersion = version, .VersionSource = source, .Availability = availability});
  HotUpdateLog::Info("[HotUpdate][对比文件] [{0}] Manifest 应用生效：{1}, availability={2}, elapsed={3}。",
                     name, details, availability, HotUpdateLog::FormatElapsedMs(start));
  co_return result;
}

}  // namespace purlwick
