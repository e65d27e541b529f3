/*
 * Keeps one global Session and answers the static calls through it; with no session they give
 * neutral values or results that have already failed. Initialize builds the session and freezes a
 * first business snapshot, and Shutdown stops its routines before deleting it. Single targets go
 * straight to the coordinator and whole features through the gate. A background prefetch walks the
 * automatic targets of one package and leaves a run key in the session, which is taken back if the
 * run ends incomplete.
 */
#include "resource/hot_update/hot_update_runtime.h"

#include <algorithm>
#include <set>

#include "base/scheduler.h"
#include "base/strings.h"
#include "engine/storage/application.h"
#include "resource/hot_update/download_analytics.h"
#include "resource/hot_update/download_coordinator.h"
#include "resource/hot_update/feature_gate.h"
#include "resource/hot_update/hot_update_log.h"
#include "resource/hot_update/hot_update_profile.h"
#include "resource/hot_update/persistent_state.h"
#include "resource/hot_update/release_config.h"
#include "resource/resource_hooks.h"
#include "resource/resource_runtime_bootstrap.h"

namespace purlwick {
namespace {

using Kind = HotUpdatePackageKind;
using Reporter = HotUpdateDownloadAnalyticsReporter;

constexpr const char* kNotInitialized = "资源热更新运行时尚未初始化。";

// Everything between Initialize and Shutdown. It owns the routines below.
struct Session : Tracked {
  // Members are built in the order they are declared, so the profile exists before the gate takes
  // a pointer into it. The gate's argument says this->profile because plain profile is the
  // parameter, which has been moved from by then.
  Session(Package& app, Ref<Package> shared, bool remoteEnabled, HotUpdateState& state,
          std::optional<ResourceHotUpdateProfile> profile)
      : state(state),
        profile(std::move(profile)),
        coordinator(app, shared, remoteEnabled, state),
        gate(this->profile ? &*this->profile : nullptr, coordinator, state) {}

  HotUpdateState& state;
  const std::optional<ResourceHotUpdateProfile> profile;
  HotUpdateDownloadCoordinator coordinator;
  HotUpdateFeatureGate gate;
  // Keys of prefetches running or completed in this session. RunPrefetch erases the key of an
  // incomplete one, so that it can start again.
  std::set<std::string> prefetch_runs;
};

// Null outside Initialize and Shutdown. The routines here read it again after their waits without
// a check, which holds only because Shutdown stops them before it deletes the session.
Session* session = nullptr;

std::map<std::string, int> ReadConfiguredPriorities() {
  std::map<std::string, int> priorities;
  const auto& rows = ResourceHooks::Current().download_priorities;
  if (!rows) return priorities;
  // A failure here costs only the ordering. Rows taken before the exception are kept, and the
  // targets are still downloaded.
  try {
    for (const DownloadPriorityRow& row : rows()) {
      // Names are trimmed before they become keys, so "ui" and " ui " are one entry and the later
      // row wins.
      if (!IsBlank(row.functionName)) priorities[std::string(Trim(row.functionName))] = row.priority;
    }
  } catch (const std::exception& error) {
    HotUpdateLog::Warning("[HotUpdate] 读取后台下载优先级配置失败，使用名称顺序：{0}", error.what());
  }
  return priorities;
}

std::vector<HotUpdateTargetKey> BackgroundTargets() {
  if (!session || !session->profile) return {};
  return session->profile->BackgroundTargets(ReadConfiguredPriorities());
}

// Gives whether everything that was asked for arrived.
Task<bool> Prefetch(Kind kind, bool hasRemoteCatalog) {
  // This wait has to come before BackgroundTargets, which reads the configured priorities. With no
  // hook set there is no wait.
  if (const auto& loaded = ResourceHooks::Current().tables_loaded) co_await WaitUntil(loaded);
  HotUpdateDownloadCoordinator& coordinator = session->coordinator;
  std::vector<HotUpdateDownloadCoordinator::Preparation> downloads;
  int skipped = 0;
  for (const HotUpdateTargetKey& target : BackgroundTargets()) {
    if (target.PackageKind != kind) continue;
    if (hasRemoteCatalog) {
      // Each matching target is handed over before the first result is awaited, so the coordinator
      // knows them all while it works on the first.
      downloads.push_back(coordinator.PrepareAsync(target, HotUpdateDownloadPriority::Background));
    } else {
      // Without a catalogue nothing is downloaded. The state is refreshed all the same, so that
      // content already present counts as ready.
      coordinator.RefreshTargetState(target);
      skipped += !coordinator.IsReady(target);
    }
  }
  if (skipped > 0) HotUpdateLog::Info("[HotUpdate] 预取 跳过 {0}  catalog=no", skipped);
  // Skipped targets do not make a run incomplete. With three targets, two of them not ready and no
  // catalogue, skipped is 2 and the result is still true, so the key stays until the version or
  // catalogue state changes.
  bool complete = true;
  // A failed download does not end the loop; the rest are still awaited before the run reports
  // itself incomplete.
  for (const auto& download : downloads) complete &= (co_await download).Succeeded;
  co_return complete;
}

Task<> RunPrefetch(Kind kind, bool hasRemoteCatalog, std::string runKey) {
  Reporter::Instance().BeginPendingWork();
  bool complete = false;
  try {
    // An exception leaves complete false, so it frees the run key just as a failed download does,
    // and EndPendingWork below is still reached.
    complete = co_await Prefetch(kind, hasRemoteCatalog);
  } catch (...) {
    LogCurrentException();
  }
  if (!complete && session->prefetch_runs.erase(runKey)) {
    HotUpdateLog::Info("[HotUpdate][资源] 后台预取未完成，允许下次重新发起：run={0}。", runKey);
  }
  Reporter::Instance().EndPendingWork();
}

Task<> RunFeaturePreparation(Task<HotUpdateFeaturePrepareResult> work,
                             CompletionSource<HotUpdateFeaturePrepareResult> result) {
  Reporter::Instance().BeginPendingWork();
  try {
    result.SetResult(co_await work);
  } catch (...) {
    // The exception is passed to whoever awaits the result. If it escaped here instead, the result
    // would stay open and EndPendingWork would be missed.
    result.SetException(std::current_exception());
  }
  Reporter::Instance().EndPendingWork();
}

CompletionSource<HotUpdatePrepareResult> Prepare(const HotUpdateTargetKey& target,
                                                 HotUpdateDownloadPriority priority) {
  if (session) return session->coordinator.PrepareAsync(target, priority);
  // The failure is a result that is already complete, so callers can await it in the same way with
  // or without a session.
  CompletionSource<HotUpdatePrepareResult> result;
  result.SetResult(
      HotUpdatePrepareResult::Failure(target, HotUpdatePrepareErrorCode::NotInitialized, kNotInitialized));
  return result;
}

Task<bool> ClearPackageCache(Ref<Package> package) {
  // The shared package may be absent, and then there is nothing to clear, which counts as success.
  if (!package) co_return true;
  for (const auto& [what, clear] : {std::pair("Bundle", &Package::ClearCachedBundles),
                                    std::pair("Manifest", &Package::ClearCachedManifests)}) {
    const auto operation = std::invoke(clear, *package);
    while (!operation->IsDone()) co_await NextFrame();
    if (operation->Succeeded()) continue;
    HotUpdateLog::Error("[HotUpdate] {0} 清除全部 {1} 失败：{2}", package->Name(), what, operation->Error());
    co_return false;
  }
  co_return true;
}

Task<> ClearAndQuit() {
  HotUpdateRuntime::PauseDownloads();
  const bool app_cleared = co_await ClearPackageCache(session->coordinator.GetPackage(Kind::App));
  // The shared cache is cleared even when the app cache failed, so one attempt logs the errors of
  // both.
  const bool shared_cleared = co_await ClearPackageCache(session->coordinator.GetPackage(Kind::Shared));
  if (!app_cleared || !shared_cleared) {
    HotUpdateLog::Error("[HotUpdate] 清除热更新缓存失败，保留 LastKnownGood，请查看前面的错误日志。");
    HotUpdateRuntime::ResumeDownloads();
    co_return;
  }
  // The state file goes last. Had it been deleted before a failed clear, the game would go on
  // running without its last known good versions.
  HotUpdatePersistentStateStore::Delete();
  HotUpdateLog::Info(
      "[HotUpdate] 已清除 AppPackage、SharedPackage 下载缓存、远端 Manifest 和 LastKnownGood，即将退出。"
      "重新打开后将从底包基线开始检测。");
  Application::Quit();
}

}  // namespace

void HotUpdateRuntime::Initialize(Package& appPackage, Ref<Package> sharedPackage,
                                  const HotUpdateReleaseConfig& config, HotUpdateState& state,
                                  const ResourceHotUpdateProfile* profile) {
  // A second Initialize replaces the session instead of leaking it. The given profile is copied
  // into the new one, while the state is only referenced.
  Shutdown();
  session = new Session(appPackage, sharedPackage, config.remoteEnabled, state,
                        profile ? *profile : ResourceHotUpdateProfile::LoadDefault());
  RefreshBusinessStateSnapshot();
}

void HotUpdateRuntime::Shutdown() {
  // The order matters: a routine that resumed after the delete would use a freed session. The
  // exchange sets the pointer to null before the destructor runs. Calling this without a session
  // only resets the reporter.
  if (session) StopRoutines(session);
  delete std::exchange(session, nullptr);
  Reporter::Instance().Reset();
}

bool HotUpdateRuntime::IsReady() { return session != nullptr; }
HotUpdateState* HotUpdateRuntime::State() { return session ? &session->state : nullptr; }

const ResourceHotUpdateProfile* HotUpdateRuntime::Profile() {
  return session && session->profile ? &*session->profile : nullptr;
}

void HotUpdateRuntime::RefreshBusinessStateSnapshot() {
  if (!session) return;
  if (session->profile) {
    for (const HotUpdateFeatureProfile& feature : session->profile->Features) {
      // The live states are refreshed first, because the capture below copies whatever they hold
      // at that moment. Without a profile the capture still happens.
      for (const auto& resource : feature.RequiredResources)
        session->coordinator.RefreshTargetState(resource.ToKey());
    }
  }
  session->state.CaptureBusinessSnapshot();
}

bool HotUpdateRuntime::CanOpenFeature(std::string_view featureId) {
  return session && session->gate.CanOpen(featureId);
}

HotUpdateTargetSnapshot HotUpdateRuntime::GetBusinessTargetState(const HotUpdateTargetKey& target) {
  // This reads the frozen copy, so a target that has just become Ready still shows its older
  // status until the next capture. Without a session it shows NotStarted.
  return session ? session->state.GetBusinessTarget(target) : HotUpdateTargetSnapshot{target};
}

CompletionSource<HotUpdateFeaturePrepareResult> HotUpdateRuntime::PrepareFeatureAsync(
    std::string featureId, HotUpdateDownloadPriority priority) {
  CompletionSource<HotUpdateFeaturePrepareResult> result;
  if (session) {
    // The routine belongs to the session and holds its own copy of the completion source, so the
    // work goes on if the caller drops the returned one.
    StartRoutine(session,
                 RunFeaturePreparation(session->gate.PrepareFeatureAsync(featureId, priority), result));
  } else {
    result.SetResult(HotUpdateFeatureGate::Refuse(featureId, kNotInitialized));
  }
  return result;
}

CompletionSource<HotUpdatePrepareResult> HotUpdateRuntime::PrepareAddressAsync(
    Kind kind, std::string_view address, HotUpdateDownloadPriority priority) {
  return Prepare({kind, HotUpdateTargetType::Address, address}, priority);
}

CompletionSource<HotUpdatePrepareResult> HotUpdateRuntime::PrepareTagAsync(
    Kind kind, std::string_view assetTag, HotUpdateDownloadPriority priority) {
  return Prepare({kind, HotUpdateTargetType::AssetTag, assetTag}, priority);
}

void HotUpdateRuntime::SetRemoteCatalogAvailable(Kind kind, bool available) {
  if (session) session->coordinator.SetRemoteCatalogAvailable(kind, available);
}

bool HotUpdateRuntime::HasRemoteCatalog(Kind kind) {
  return session && session->coordinator.HasRemoteCatalog(kind);
}

void HotUpdateRuntime::StartBackgroundPrefetch() {
  StartBackgroundPrefetch(Kind::App);
  StartBackgroundPrefetch(Kind::Shared);
}

void HotUpdateRuntime::StartBackgroundPrefetch(Kind kind) {
  if (!Profile()) return;
  const bool catalog = HasRemoteCatalog(kind);
  // The catalogue state is part of the key. A run for version 1.2 without a catalogue does not
  // block a second one for 1.2 once the catalogue is there, but a repeat with all three parts
  // equal is ignored.
  const std::string key = Format("{0}/{1}/{2}", kind, session->state.GetPackage(kind).ActiveVersion, catalog);
  if (session->prefetch_runs.insert(key).second) StartRoutine(session, RunPrefetch(kind, catalog, key));
}

std::vector<std::string> HotUpdateRuntime::CollectBackgroundAssetTags(Kind kind) {
  std::vector<std::string> tags;
  for (const HotUpdateTargetKey& target : BackgroundTargets()) {
    if (target.PackageKind == kind && target.TargetType == HotUpdateTargetType::AssetTag)
      tags.push_back(target.Value);
  }
  return tags;
}

bool HotUpdateRuntime::AreRemoteAutoTargetsReady() {
  const std::vector<HotUpdateTargetKey> targets = BackgroundTargets();
  // An empty list gives false, although all_of alone would give true. The same test protects the
  // lambda, since without a session the list is empty.
  return !targets.empty() && std::ranges::all_of(targets, [](const auto& target) {
    return session->coordinator.IsReady(target);
  });
}

void HotUpdateRuntime::PauseDownloads() {
  HotUpdateLog::Info("[HotUpdate][资源] 暂停全部下载。");
  if (session) session->coordinator.PauseAll();
}

void HotUpdateRuntime::ResumeDownloads() {
  HotUpdateLog::Info("[HotUpdate][资源] 恢复全部下载。");
  if (session) session->coordinator.ResumeAll();
}

bool HotUpdateRuntime::CanClearDownloadedContentForTesting() {
  const HotUpdateReleaseConfig* config = ResourceRuntimeBootstrap::ReleaseConfig();
  return config && config->environment == "debug";
}

void HotUpdateRuntime::ClearDownloadedContentAndQuitForTesting() {
  if (!CanClearDownloadedContentForTesting()) {
    const HotUpdateReleaseConfig* config = ResourceRuntimeBootstrap::ReleaseConfig();
    HotUpdateLog::Error("[HotUpdate] 当前资源环境禁止清除全部热更新缓存：environment={0}。",
                        config ? *config->environment : "<null>");
  } else if (!session) {
    HotUpdateLog::Error("[HotUpdate] 热更新尚未初始化，无法通过调试按钮清除缓存。");
  } else {
    // The environment is checked first and the session second. The clearing runs as a routine, so
    // this returns before anything has been deleted.
    StartRoutine(session, ClearAndQuit());
  }
}

}  // namespace purlwick
