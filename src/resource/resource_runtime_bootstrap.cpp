#include "resource/resource_runtime_bootstrap.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "base/console.h"
#include "base/files.h"
#include "base/scheduler.h"
#include "base/strings.h"
#include "base/time.h"
#include "engine/packages/package.h"
#include "engine/scene/asset_faults.h"
#include "engine/storage/application.h"
#include "engine/storage/device.h"
#include "resource/hot_update/hot_update_log.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "resource/hot_update/remote_refresh.h"

namespace purlwick {
namespace {

using Kind = HotUpdatePackageKind;
using Log = HotUpdateLog;
using Phase = ResourceInitializationState;

// A start on a candidate that has not brought up its first screen this long after it began has hung: a normal
// start, the loading page's wait for the server included, takes a fraction of it.
constexpr double kHungStartSeconds = 60;

// A start on a candidate that fails or hangs leaves this file, naming the candidates it ran on, so that the
// next start counts it against them. One that the player ends early leaves nothing, and costs them nothing.
std::filesystem::path FailedStartPath() {
  return HotUpdatePersistentStateStore::GetDefaultPath().parent_path() / "failed_start";
}

// What a crash writes, made ready before: a signal handler may do little more than write bytes.
namespace crash {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
char path[4096];
char text[1024];
size_t text_size = 0;
struct sigaction earlier[std::size(kSignals)];
bool armed = false;

void WriteRecord() {
  // Made anew, so that a link there is not written through and a pipe not waited on.
  unlink(path);
  const int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (file < 0) return;
  for (size_t done = 0; done < text_size;) {
    const ssize_t wrote = write(file, text + done, text_size - done);
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  close(file);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
  WriteRecord();
  // Whoever handled it before, or the default, then ends the process as it would have.
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    if (kSignals[i] == signal) sigaction(signal, &earlier[i], nullptr);
  }
  // A fault repeats when its instruction does, on return; a signal that was sent is sent again.
  if (signal == SIGABRT || info->si_code <= 0) raise(signal);
}

void Disarm() {
  if (!std::exchange(armed, false)) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &earlier[i], nullptr);
}

void Arm(const std::filesystem::path& file, const std::string& record) {
  // What handled them before is what a crash goes on to.
  Disarm();
  const std::string where = file.string();
  if (where.size() >= sizeof(path) || record.size() > sizeof(text)) return;
  std::copy(where.begin(), where.end(), path);
  path[where.size()] = '\0';
  std::copy(record.begin(), record.end(), text);
  text_size = record.size();
  struct sigaction action{};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &earlier[i]);
  armed = true;
}

}  // namespace crash

// Writes the record once a start has been on a candidate too long, on a thread of its own: a start that hangs
// because the main thread is stuck (a deadlock, a loop that never ends) runs no frames to notice it.
class HangWatch {
 public:
  // Writes it once the given clock, which it calls from its own thread, reaches `until`.
  HangWatch(double until, std::function<double()> clock)
      : thread_([this, until, clock = std::move(clock)] {
          std::unique_lock lock(mutex_);
          while (!stopped_) {
            const double left = until - clock();
            if (left <= 0) {
              crash::WriteRecord();
              return;
            }
            // A clock that runs faster than the machine's is seen within half a second.
            wake_.wait_for(lock, std::chrono::duration<double>(std::min(left, 0.5)));
          }
        }) {}

  // Returns at once: the thread only ever waits.
  ~HangWatch() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  std::thread thread_;
};

// One start-up run, and what it leaves behind until Shutdown.
struct Run : Tracked {
  Phase phase = Phase::Initializing;
  CompletionSource<ResourceInitializationResult> result;
  HotUpdateState state;
  std::optional<PackageSet> packages;
  std::optional<RemoteRefresh> refresh;  // once a run with a server has succeeded
  // What each package began this start with.
  HotUpdatePackageSnapshot started_app, started_shared;
  // Downloaded versions in use whose content failed to load. Once they are set aside on the disk, the run
  // must start again without them.
  std::vector<HotUpdatePackageSnapshot> given_up;
  bool must_start_again = false;
  Connection faults;
  // A start on a candidate, until its first screen.
  bool on_candidate = false;
  std::optional<HangWatch> hang_watch;
};

Run* run = nullptr;

HotUpdatePackageSnapshot SnapshotOf(Kind kind) {
  return run ? run->state.GetPackage(kind) : HotUpdatePackageSnapshot{kind};
}

// Not the content the game ships, which the server may publish too.
bool IsDownloaded(const HotUpdatePackageSnapshot& package) {
  return package.HasActiveManifest() && package.ActiveVersion != package.BuiltinVersion &&
         (package.VersionSource == HotUpdateVersionSource::Remote ||
          package.VersionSource == HotUpdateVersionSource::LastKnownGood);
}

HotUpdatePackageSnapshot NotTried(Kind kind) {
  return {.PackageKind = kind, .Availability = HotUpdateAvailability::Failed, .Error = "尚未初始化。"};
}

bool SameVersion(const HotUpdatePackageSnapshot& one, const HotUpdatePackageSnapshot& other) {
  return one.PackageKind == other.PackageKind && one.ActiveVersion == other.ActiveVersion;
}

// Held aside for the rest of the run whether or not the disk takes it, so that the start that follows goes on
// from the built-in content; a later run on a disk that refused it meets the fault again and does the same.
void PutAsideForGood(const std::vector<HotUpdatePackageSnapshot>& versions) {
  for (const HotUpdatePackageSnapshot& package : versions)
    HotUpdatePersistentStateStore::KeepAside(package.PackageKind, package.ActiveVersion);
  try {
    HotUpdatePersistentStateStore::Change([&](HotUpdatePersistentState& state) {
      for (const HotUpdatePackageSnapshot& package : versions) {
        state.PutAside(package.PackageKind, package.ActiveVersion);
        // Known good or not, the next start must do without downloads: it is the built-in content that
        // is known to load.
        state.LastKnownGood(package.PackageKind).clear();
        state.SetCandidate(package.PackageKind, "");
      }
    });
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Error("[HotUpdate] Cannot save the state file: {0}", error.what());
  }
}

// Content of a downloaded version in use that does not load, at whatever moment it is asked for, is that
// version's fault: its bytes are the ones its manifest's hashes name.
void GiveUpContentOf(const std::string& address, const std::string& why) {
  if (!run) return;
  for (const Kind kind : {Kind::App, Kind::Shared}) {
    const Package* package = ResourceRuntimeBootstrap::GetPackage(kind);
    if (!package || !package->Contains(address)) continue;
    const HotUpdatePackageSnapshot active = SnapshotOf(kind);
    // The content the game ships has nothing behind it to fall back on.
    if (!IsDownloaded(active) || package->ActiveVersion() != active.ActiveVersion) return;
    if (std::ranges::any_of(run->given_up, [&](const auto& given) { return SameVersion(given, active); }))
      return;
    Log::Error(
        "[HotUpdate] [{0}] 下载的版本 {1} 中的内容无法加载，已将其搁置，改用游戏自带的内容：address={2}, "
        "error={3}",
        PackageNameOf(kind), active.ActiveVersion, address, why);
    run->given_up.push_back(active);
    PutAsideForGood({active});
    run->must_start_again = true;
    return;
  }
}

ResourceInitializationResult Success() {
  return {Phase::Succeeded, SnapshotOf(Kind::App), SnapshotOf(Kind::Shared)};
}

ResourceInitializationResult Failure(std::string error, HotUpdatePackageSnapshot app = NotTried(Kind::App)) {
  if (error.empty()) error = "未知初始化错误。";
  Log::Error("[HotUpdate] 双 Package 初始化失败：{0}", error);
  return {Phase::Failed, std::move(app), NotTried(Kind::Shared), std::move(error)};
}

void ConfigureLog(const HotUpdateReleaseConfig& config) {
  Log::Configure(*config.environment);
  Log::Info("[HotUpdate] 诊断日志已配置：environment={0}, run={1}, appVersion={2}。", config.environment,
            Log::RunId(), Application::Version());
  Log::Info(
      "[HotUpdate] 启动配置加载完成：environment={0}, remoteEnabled={1}, appVersion={2}, playMode={3}, "
      "appBuiltin={4}, sharedBuiltin={5}, primaryCdn={6}, fallbackCdn={7}。",
      config.environment, config.remoteEnabled, config.appVersion, ResourceRuntimeBootstrap::PlayMode(),
      config.appBuiltinPackageVersion, config.sharedBuiltinPackageVersion, config.primaryCdnBaseUrl,
      config.fallbackCdnBaseUrl);
}

// App content belongs to one app version; Shared content outlives it.
HotUpdatePersistentState LoadPersistentState() {
  HotUpdatePersistentState stored = HotUpdatePersistentStateStore::Load();
  if (stored.appVersion != Application::Version()) {
    Log::Info("[HotUpdate] App 版本变化，清空上次可用版本：storedAppVersion={0}, current={1}。",
              stored.appVersion, Application::Version());
    stored.appPackageLastKnownGood.clear();
    stored.SetCandidate(Kind::App, "");
    stored.appPackageSetAside.clear();
    stored.appVersion = Application::Version();
    // What this run found broken is of this app version, recorded or not.
    HotUpdatePersistentStateStore::PutKeptAside(stored);
  }
  return stored;
}

// Each line of the record names a package and the version it ran on.
std::string FailedStartRecord(const std::vector<HotUpdatePackageSnapshot>& candidates) {
  std::string record;
  for (const HotUpdatePackageSnapshot& package : candidates)
    record += PackageNameOf(package.PackageKind) + " " + package.ActiveVersion + "\n";
  return record;
}

// Takes the record away. What stands at its name and is no file of ours (a folder, a pipe, a link) is no
// record either, and is moved aside, so that a crash finds the name free to write one.
void RemoveFailedStart() {
  MakeWayFor(FailedStartPath());
  std::error_code ignored;
  std::filesystem::remove(FailedStartPath(), ignored);
}

// A candidate on which starts have failed or hung (crashed, or stuck on the loading page) is not tried again.
// The count is saved with the state below, before any of its content is used.
void CountFailedStart(HotUpdatePersistentState& stored) {
  MakeWayFor(FailedStartPath());
  const std::optional<std::string> record = ReadFile(FailedStartPath(), 1 << 12);
  RemoveFailedStart();
  for (const Kind kind : {Kind::App, Kind::Shared}) {
    const std::string candidate = stored.Candidate(kind);
    if (candidate.empty()) continue;
    const std::string line = PackageNameOf(kind) + " " + candidate;
    if (record && std::ranges::count(Split(*record, '\n'), line) > 0) {
      ++stored.CandidateStarts(kind);
      Log::Error("[HotUpdate] [{0}] 版本 {1} 上次启动崩溃或 {2} 秒仍未进入首个界面，记为一次失败的启动。",
                 PackageNameOf(kind), candidate, kHungStartSeconds);
    }
    if (stored.CandidateStarts(kind) < HotUpdatePersistentState::kMostCandidateStarts) continue;
    Log::Error("[HotUpdate] [{0}] 版本 {1} 已有 {2} 次启动失败或卡住，已将其搁置。", PackageNameOf(kind),
               candidate, stored.CandidateStarts(kind));
    stored.PutAside(kind, candidate);
    HotUpdatePersistentStateStore::KeepAside(kind, candidate);
  }
}

// The clock a hang is timed on: the game's real one, or the machine's where the frame clock is virtual.
std::function<double()> HangClock() {
  return Time::HasRealtimeSource() ? Time::RealtimeSource() : SteadySeconds;
}

// From a start on candidates until its first screen, a crash or a hang past `until` leaves the record naming
// them.
void WatchStart(const std::vector<HotUpdatePackageSnapshot>& candidates, double until) {
  run->hang_watch.reset();
  crash::Disarm();
  if (candidates.empty()) return;
  crash::Arm(FailedStartPath(), FailedStartRecord(candidates));
  run->hang_watch.emplace(until, HangClock());
}

Task<ResourceInitializationResult> BringUp(CancellationToken token) {
  HotUpdateReleaseConfigLoadResult loaded = HotUpdateReleaseConfigLoader::Load();
  if (!loaded.Succeeded()) co_return Failure(loaded.Error);
  PackageSet& packages = run->packages.emplace(std::move(*loaded.Config), run->state);
  ConfigureLog(packages.Config());

  HotUpdatePersistentState stored = LoadPersistentState();
  CountFailedStart(stored);
  Log::Info("[HotUpdate] 本地上次可用版本：App={0}, Shared={1}。", stored.appPackageLastKnownGood,
            stored.sharedPackageLastKnownGood);
  // Reading a candidate's own catalog may crash or hang as well: the watch begins before it, on every
  // candidate there is, and keeps to those the start goes on with.
  const double hung_at = HangClock()() + kHungStartSeconds;
  std::vector<HotUpdatePackageSnapshot> candidates;
  for (const Kind kind : {Kind::App, Kind::Shared}) {
    if (!stored.Candidate(kind).empty())
      candidates.push_back({.PackageKind = kind, .ActiveVersion = stored.Candidate(kind)});
  }
  WatchStart(candidates, hung_at);
  const auto app = co_await packages.InitializeLocal(Kind::App, stored, token);
  if (!app.IsUsable()) {
    WatchStart({}, hung_at);
    co_return Failure(app.Error, app);
  }
  run->started_app = app;
  run->started_shared = co_await packages.InitializeLocal(Kind::Shared, stored, token);
  candidates.clear();
  for (const HotUpdatePackageSnapshot* started : {&run->started_app, &run->started_shared}) {
    const std::string& candidate = stored.Candidate(started->PackageKind);
    if (!candidate.empty() && started->ActiveVersion == candidate) candidates.push_back(*started);
  }
  run->on_candidate = !candidates.empty();
  WatchStart(candidates, hung_at);
  try {
    HotUpdatePersistentStateStore::Save(stored);
  } catch (const std::filesystem::filesystem_error& error) {
    // The content is usable, so a full or read-only disk must not keep the player out.
    Log::Error("[HotUpdate] Cannot save the state file: {0}", error.what());
  }

  HotUpdateRuntime::Initialize(*ResourceRuntimeBootstrap::AppPackage(),
                               ResourceRuntimeBootstrap::SharedPackage(), packages.Config(), run->state);
  if (packages.Config().remoteEnabled) {
    Log::Info(
        "[HotUpdate][对比文件] 本地 Manifest 已就绪，远端对比文件改在后台下载；"
        "Splash 不再等待，Loading 页最多再等 {0} 秒后才创建主页/游戏页。",
        HotUpdateConstants::LoadingManifestWaitSeconds);
    run->refresh.emplace(packages).StartOrJoin(true);
  } else {
    Log::Info("[HotUpdate][对比文件] 远端未启用，跳过 version/hash/manifest 对比文件下载。");
    HotUpdateRuntime::StartBackgroundPrefetch();
  }
  co_return Success();
}

Task<> Initialize(CancellationToken token) {
  ResourceInitializationResult result;
  try {
    result = co_await BringUp(token);
  } catch (const OperationCancelled&) {
    result = Failure("初始化等待被取消。");
  } catch (const std::exception& error) {
    result = Failure(DescribeException(error));
  }
  run->phase = result.State;
  run->result.SetResult(std::move(result));
}

std::string Describe(const HotUpdatePackageSnapshot& package) {
  return package.ActiveVersion.empty() ? Format("-({0})", package.Availability)
                                       : Format("{0}({1})", package.ActiveVersion, package.VersionSource);
}

void LogStartupSummary(double waitedSeconds, std::string_view result) {
  const HotUpdateReleaseConfig* config = ResourceRuntimeBootstrap::ReleaseConfig();
  const HotUpdatePackageSnapshot app = SnapshotOf(Kind::App);
  const bool kept = result == "timeout" || result == "missing-catalog" || result == "keep-local";
  Log::Info(
      "[HotUpdate] 启动完成  env={0} app={1}\n  App={2}  Shared={3}\n  wait={4} {5:0.0}s{6}  catalog={7}",
      config ? *config->environment : "-", Application::Version(), Describe(app),
      Describe(SnapshotOf(Kind::Shared)), result, waitedSeconds,
      kept ? Format(" keep={0}", app.VersionSource) : "",
      HotUpdateRuntime::HasRemoteCatalog(Kind::App) ? "yes" : "no");
}

}  // namespace

CompletionSource<ResourceInitializationResult> ResourceRuntimeBootstrap::InitializeAsync(
    CancellationToken token) {
  if (State() == Phase::Initializing) {
    Log::Info("[HotUpdate] 初始化进行中，等待已有任务完成。");
    return run->result;
  }
  if (State() == Phase::Succeeded) {
    Log::Info("[HotUpdate] 初始化已完成，跳过重复初始化。");
    CompletionSource<ResourceInitializationResult> current;
    current.SetResult(Success());
    return current;
  }
  Shutdown();
  run = new Run;
  run->faults = AssetFaults().Connect(GiveUpContentOf);
  Log::Info("[HotUpdate] 初始化开始：appVersion={0}, platform={1}。", Application::Version(),
            Device::Facts().platform);
  const auto result = run->result;
  StartRoutine(run, Initialize(std::move(token)));
  return result;
}

Task<> ResourceRuntimeBootstrap::WaitForLoadingPageRemoteCatalogAsync(double loadingPageWaitStartRealtime,
                                                                      CancellationToken token) {
  if (!run || !run->refresh) {
    LogStartupSummary(0, "skipped");
    co_return;
  }
  const Ref<RemoteRefresh> refresh = *run->refresh;
  const double left =
      HotUpdateConstants::LoadingManifestWaitSeconds - Log::SecondsSince(loadingPageWaitStartRealtime);
  if (refresh->Running() && left > 0) co_await WhenAny(*refresh->Running(), Delay(left, token));
  if (!refresh) co_return;

  const bool timed_out = refresh->Running().has_value();
  if (timed_out) {
    refresh->ForbidActivation();
  } else {
    HotUpdateRuntime::RefreshBusinessStateSnapshot();
  }
  LogStartupSummary(Log::SecondsSince(loadingPageWaitStartRealtime),
                    timed_out ? "timeout" : refresh->BestFinding());
}

CompletionSource<bool> ResourceRuntimeBootstrap::RefreshRemotePackagesAsync() {
  if (run && run->refresh) return run->refresh->StartOrJoin(false);
  CompletionSource<bool> refused;
  refused.SetResult(false);
  return refused;
}

void ResourceRuntimeBootstrap::ConfirmStartupContent() {
  if (!run) return;
  if (std::exchange(run->on_candidate, false)) {
    WatchStart({}, 0);
    RemoveFailedStart();
  }
  try {
    HotUpdatePersistentStateStore::Change([](HotUpdatePersistentState& state) {
      for (const HotUpdatePackageSnapshot* started : {&run->started_app, &run->started_shared}) {
        const Kind kind = started->PackageKind;
        if (!IsDownloaded(*started) || state.IsSetAside(kind, started->ActiveVersion)) continue;
        if (state.LastKnownGood(kind) == started->ActiveVersion) continue;
        Log::Info("[HotUpdate] [{0}] 版本 {1} 已成功加载，记为上次可用版本。", PackageNameOf(kind),
                  started->ActiveVersion);
        state.LastKnownGood(kind) = started->ActiveVersion;
        if (state.Candidate(kind) == started->ActiveVersion) state.SetCandidate(kind, "");
      }
    });
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Error("[HotUpdate] Cannot save the state file: {0}", error.what());
  }
}

bool ResourceRuntimeBootstrap::SetAsideStartupContent(const std::string& why) {
  if (!run) return false;
  // The version it began with, and one that the loading page switched to.
  std::vector<HotUpdatePackageSnapshot> ran_on;
  for (const HotUpdatePackageSnapshot& package :
       {run->started_app, run->started_shared, SnapshotOf(Kind::App), SnapshotOf(Kind::Shared)}) {
    const bool seen = std::ranges::any_of(
        ran_on, [&](const HotUpdatePackageSnapshot& other) { return SameVersion(package, other); });
    if (IsDownloaded(package) && !seen) ran_on.push_back(package);
  }
  if (ran_on.empty()) return false;
  for (const HotUpdatePackageSnapshot& package : ran_on) {
    Log::Error("[HotUpdate] [{0}] 启动未能加载下载的版本 {1}，已将其搁置，改用游戏自带的内容重新启动：{2}",
               PackageNameOf(package.PackageKind), package.ActiveVersion, why);
  }
  PutAsideForGood(ran_on);
  return true;
}

bool ResourceRuntimeBootstrap::MustStartAgain() { return run && run->must_start_again; }

void ResourceRuntimeBootstrap::Shutdown() {
  // Out of reach first: ending the refresh resumes those who wait for it.
  const std::unique_ptr<Run> ending(std::exchange(run, nullptr));
  if (ending) StopRoutines(*ending);
  // A hang already recorded stays: this start did not get through.
  crash::Disarm();
  HotUpdateRuntime::Shutdown();
  if (ending) ending->refresh.reset();
  PackageManager::Destroy();
}

Phase ResourceRuntimeBootstrap::State() { return run ? run->phase : Phase::None; }

ResourcePlayMode ResourceRuntimeBootstrap::PlayMode() {
  return ReleaseConfig() && ReleaseConfig()->remoteEnabled ? ResourcePlayMode::Remote
                                                           : ResourcePlayMode::Offline;
}

const HotUpdateReleaseConfig* ResourceRuntimeBootstrap::ReleaseConfig() {
  return run && run->packages ? &run->packages->Config() : nullptr;
}

HotUpdateState* ResourceRuntimeBootstrap::RuntimeState() { return run ? &run->state : nullptr; }
Package* ResourceRuntimeBootstrap::GetPackage(Kind kind) { return PackageManager::Find(PackageNameOf(kind)); }
std::string ResourceRuntimeBootstrap::AppActiveVersion() { return SnapshotOf(Kind::App).ActiveVersion; }
std::string ResourceRuntimeBootstrap::SharedActiveVersion() { return SnapshotOf(Kind::Shared).ActiveVersion; }

}  // namespace purlwick
