/*
 * Turns a request into a plan, answers it at once when no transfer is needed or allowed, and
 * otherwise queues a job in one of two lanes. StartPendingJobs takes jobs from the lanes and Run
 * carries each one to its result. jobs_ holds a job from queueing until its transfer ends, so a
 * repeated request finds it there and shares its completion. Each stage goes through Publish,
 * which writes the target's snapshot into the shared HotUpdateState. No lock is taken, so calls
 * and coroutines must run on one thread.
 */
#include "resource/hot_update/download_coordinator.h"

#include "base/scheduler.h"
#include "resource/hot_update/download_analytics.h"
#include "resource/hot_update/hot_update_constants.h"
#include "resource/hot_update/hot_update_log.h"
#include "resource/hot_update/remote_service.h"

namespace purlwick {
namespace {

using Code = HotUpdatePrepareErrorCode;
using Status = HotUpdateTargetStatus;

DownloadLabel LabelOf(const Package& package, const HotUpdateTargetKey& target) {
  return {package.Name(), package.ActiveVersion(), Format("{0}/{1}", target.TargetType, target.Value)};
}

// Wraps a result that is already known, so that a caller awaits an immediate answer and a real
// download in the same way.
HotUpdateDownloadCoordinator::Preparation Completed(HotUpdatePrepareResult result) {
  HotUpdateDownloadCoordinator::Preparation preparation;
  preparation.SetResult(std::move(result));
  return preparation;
}

}  // namespace

// Shared by jobs_, a lane's queue and then the frame of Run. Run drops the map entry before it is
// finished with the job, so its own pointer has to keep the job alive.
struct HotUpdateDownloadCoordinator::Job {
  std::string task_key;
  HotUpdateTargetKey target;
  std::unique_ptr<Downloader> downloader;
  // Returned to each request that joins the job; Run sets it once, at its end.
  Preparation completion;
  // Tells PauseAll which downloaders have begun; queued jobs are held back by paused_ instead.
  bool started = false;
  // The latest file failure. It stays set while other files progress, and Conclude prefers it to
  // the downloader's own message.
  std::string last_error;
};

// packages_ is indexed by the numeric value of the package kind, so app and shared must stay in
// this order. The braces set only each lane's limit, 1 and 3, so at most four jobs run together.
HotUpdateDownloadCoordinator::HotUpdateDownloadCoordinator(Package& appPackage, Ref<Package> sharedPackage,
                                                           bool remoteEnabled, HotUpdateState& state)
    : packages_{appPackage, sharedPackage},
      remote_enabled_(remoteEnabled),
      state_(state),
      interactive_{HotUpdateConstants::InteractiveDownloadConcurrency},
      background_{HotUpdateConstants::BackgroundDownloadConcurrency} {}

// Run uses this object and a pointer to one of its lanes, so its coroutines must stop before the
// members are destroyed.
HotUpdateDownloadCoordinator::~HotUpdateDownloadCoordinator() { StopRoutines(this); }

// The checks run from cheap to costly: target, package, a job already known, and only then a new
// downloader. A refusal comes back as a completed result.
HotUpdateDownloadCoordinator::Preparation HotUpdateDownloadCoordinator::PrepareAsync(
    const HotUpdateTargetKey& target, HotUpdateDownloadPriority priority) {
  if (target.Value.empty()) return Completed(Refuse(target, Code::InvalidTarget, "下载目标不能为空。"));
  const HotUpdatePackageSnapshot package = state_.GetPackage(target.PackageKind);
  if (!GetPackage(target.PackageKind) || !package.HasActiveManifest()) {
    return Completed(Refuse(target, Code::PackageUnavailable,
                            Format("{0}Package 当前不可用：{1}", target.PackageKind, package.Error)));
  }

  // Joining a known job creates no second downloader. Only an interactive request can move it to
  // the other lane; a background request leaves it where it is.
  const bool interactive = priority == HotUpdateDownloadPriority::Interactive;
  if (const auto known = jobs_.find(TaskKey(target)); known != jobs_.end()) {
    // Copied out of the map because Promote may start Run, which erases the entry when the
    // transfer ends.
    const std::shared_ptr<Job> job = known->second;
    if (interactive) Promote(job);
    return job->completion;
  }

  Plan plan = Resolve(target);
  if (auto result = AnswerAtOnce(target, plan)) return Completed(std::move(*result));
  const auto job = std::make_shared<Job>(TaskKey(target), target, std::move(plan.downloader));
  // The job is registered, queued and published before the lanes are served. Run erases this key
  // and Start publishes Downloading, so starting first could leave a stale entry or a late Queued
  // state.
  jobs_[job->task_key] = job;
  (interactive ? interactive_ : background_).queue.push_back(job);
  Publish(target, Status::Queued, job->downloader.get());
  StartPendingJobs();
  return job->completion;
}

// The active version is part of the key, so the same target under a new manifest is a new job. Run
// erases by the key stored in the job, because the version read here may have changed by then.
std::string HotUpdateDownloadCoordinator::TaskKey(const HotUpdateTargetKey& target) const {
  return Format("{0}|{1}|{2}|{3}", target.PackageKind, state_.GetPackage(target.PackageKind).ActiveVersion,
                target.TargetType, target.Value);
}

// Works out what the target lacks without publishing anything, so IsReady can use it too. A
// downloader with zero files means that nothing is missing; no downloader means that error says
// why.
HotUpdateDownloadCoordinator::Plan HotUpdateDownloadCoordinator::Resolve(
    const HotUpdateTargetKey& target) const {
  const Ref<Package> package = GetPackage(target.PackageKind);
  const Manifest* manifest = package ? package->ActiveManifest() : nullptr;
  if (!manifest) return {.error = Format("{0}Package 未初始化。", target.PackageKind)};

  std::vector<int> bundles;
  if (target.TargetType == HotUpdateTargetType::AssetTag) {
    bundles = manifest->BundlesTagged(target.Value);
    // An unknown tag must be an error here: with no bundles the plan would have no files and the
    // target would pass for ready.
    if (bundles.empty()) {
      return {.error =
                  Format("资源标签不存在或没有资源：package={0}, tag={1}", target.PackageKind, target.Value)};
    }
  } else if (const AssetInfo* asset = manifest->Find(target.Value)) {
    bundles = {asset->bundle};
  } else {
    return {.error = Format("资源地址无效：package={0}, address={1}, error={2}", target.PackageKind,
                            target.Value, "the manifest does not list it")};
  }
  return {package->CreateDownloader(*manifest, bundles, HotUpdateConstants::DownloaderLimits)};
}

// An empty return means that a job is needed. Content already on the device is answered before the
// remote and disk checks, so it stays usable when remote content is off or storage is short.
std::optional<HotUpdatePrepareResult> HotUpdateDownloadCoordinator::AnswerAtOnce(
    const HotUpdateTargetKey& target, const Plan& plan) {
  const Downloader* downloader = plan.downloader.get();
  if (!downloader) return Refuse(target, Code::InvalidTarget, plan.error);
  if (downloader->TotalFiles() == 0) {
    HotUpdateLog::TraceDownloadPlan(*downloader, LabelOf(*GetPackage(target.PackageKind), target));
    Publish(target, Status::Ready, downloader);
    return HotUpdatePrepareResult::Success(target);
  }
  // Published as not started rather than failed, though the caller still gets a failure whose code
  // tells this case apart.
  if (HotUpdateRemoteCatalogGate::ShouldSkipRemoteDownload(HasRemoteCatalog(target.PackageKind),
                                                           downloader->TotalFiles())) {
    Publish(target, Status::NotStarted, downloader);
    return HotUpdatePrepareResult::Failure(
        target, Code::RemoteCatalogMissing,
        "远端尚无更新清单，已用底包清单对比沙盒，等待 Remote 发布后再下载。");
  }
  if (!remote_enabled_) {
    return Refuse(target, Code::RemoteDisabled, "当前构建未启用远端资源，但目标仍有 Bundle 需要下载。");
  }
  const std::int64_t required = HotUpdateConstants::CalculateRequiredFreeBytes(downloader->TotalBytes());
  // Only a known shortage refuses the download; an unknown amount of free space lets it go on.
  if (const auto available = HotUpdateDiskSpace::TryGetAvailableBytes(); available && *available < required) {
    return Refuse(target, Code::InsufficientDiskSpace,
                  Format("磁盘空间不足：需要 {0} 字节，可用 {1} 字节。", required, *available));
  }
  return std::nullopt;
}

// The text is copied into the snapshot and the log line first, and moved only into the result at
// the end.
HotUpdatePrepareResult HotUpdateDownloadCoordinator::Refuse(const HotUpdateTargetKey& target, Code code,
                                                            std::string error) {
  Publish(target, code == Code::RemoteDisabled ? Status::Disabled : Status::Failed, nullptr, error);
  HotUpdateLog::Warning("[HotUpdate][资源] 资源准备失败：target={0}, code={1}, error={2}。", target, code,
                        error);
  return HotUpdatePrepareResult::Failure(target, code, std::move(error));
}

// Builds a whole new snapshot each time. Without a downloader the sizes and counts keep their
// defaults, and without an error argument the error is empty.
void HotUpdateDownloadCoordinator::Publish(const HotUpdateTargetKey& target, Status status,
                                           const Downloader* downloader, std::string error) {
  HotUpdateTargetSnapshot snapshot{.Key = target, .Status = status, .Error = std::move(error)};
  if (downloader) {
    snapshot.TotalBytes = downloader->TotalBytes();
    snapshot.DownloadedBytes = downloader->CurrentBytes();
    snapshot.TotalFiles = downloader->TotalFiles();
    snapshot.DownloadedFiles = downloader->CurrentFiles();
  }
  state_.SetTarget(snapshot);
}

bool HotUpdateDownloadCoordinator::IsReady(const HotUpdateTargetKey& target) const {
  const Plan plan = Resolve(target);
  return plan.downloader && plan.downloader->TotalFiles() == 0;
}

// When files are missing but a job exists, nothing is published, since NotStarted would overwrite
// the job's own Queued or Downloading state.
void HotUpdateDownloadCoordinator::RefreshTargetState(const HotUpdateTargetKey& target) {
  const Plan plan = Resolve(target);
  if (!plan.downloader) {
    Publish(target, Status::Failed, nullptr, plan.error);
  } else if (plan.downloader->TotalFiles() == 0) {
    Publish(target, Status::Ready, plan.downloader.get());
  } else if (!jobs_.contains(TaskKey(target))) {
    Publish(target, Status::NotStarted, plan.downloader.get());
  }
}

void HotUpdateDownloadCoordinator::Promote(const std::shared_ptr<Job>& job) {
  // Nothing is erased when the job is already running or already interactive, and then there is
  // nothing to move.
  if (std::erase(background_.queue, job) == 0) return;
  // Goes ahead of interactive jobs that wait already, so promoting A and then B leaves B first.
  interactive_.queue.push_front(job);
  StartPendingJobs();
}

// Serves the interactive lane first. The loop rereads lane->running, which Run raises before it
// first suspends, so the limit holds only if StartRoutine runs the coroutine that far at once.
void HotUpdateDownloadCoordinator::StartPendingJobs() {
  for (Lane* lane : {&interactive_, &background_}) {
    while (!paused_ && lane->running < lane->limit && !lane->queue.empty()) {
      std::shared_ptr<Job> job = std::move(lane->queue.front());
      lane->queue.pop_front();
      StartRoutine(this, Run(std::move(job), lane));
    }
  }
}

Task<> HotUpdateDownloadCoordinator::Run(std::shared_ptr<Job> job, Lane* lane) {
  auto& reporter = HotUpdateDownloadAnalyticsReporter::Instance();
  const double start = Time::Realtime();
  ++lane->running;
  reporter.MarkStarted(job->task_key);
  Start(*job);
  while (!job->downloader->IsDone()) co_await NextFrame();

  // The slot and the key are released before the result is set. A waiter that asks again is then
  // planned afresh instead of joining this finished job.
  --lane->running;
  jobs_.erase(job->task_key);
  reporter.ReportCompleted(job->task_key, job->target, job->downloader->Succeeded(),
                           job->downloader->CurrentBytes());
  HotUpdatePrepareResult result = Conclude(*job, start);
  StartPendingJobs();
  // Queued jobs are in jobs_ as well, so the lifecycle is tried only when neither lane has work
  // left.
  if (jobs_.empty()) reporter.TryCompleteLifecycle();
  // Last, because those who wait resume inside this call and may ask for the same target again.
  job->completion.SetResult(std::move(result));
}

// The handlers are connected before Begin so that no early event is missed. They hold the job by
// reference, which works because the job owns the downloader and Run keeps the job until the
// transfer is over.
void HotUpdateDownloadCoordinator::Start(Job& job) {
  Downloader& downloader = *job.downloader;
  job.started = true;
  Publish(job.target, Status::Downloading, &downloader);
  HotUpdateLog::Info("[HotUpdate] 下载 {0}  files={1}  size={2}", job.target.Value, downloader.TotalFiles(),
                     HotUpdateLog::FormatBytes(downloader.TotalBytes()));
  downloader.Progressed.Connect(
      this, [this, &job] { Publish(job.target, Status::Downloading, job.downloader.get(), job.last_error); });
  downloader.FileFailed.Connect(this, [&job](const std::string& file, const std::string& error) {
    job.last_error = file + ": " + error;
  });
  HotUpdateLog::TraceDownloader(downloader, LabelOf(*GetPackage(job.target.PackageKind), job.target));
  downloader.Begin();
}

HotUpdatePrepareResult HotUpdateDownloadCoordinator::Conclude(const Job& job, double startRealtime) {
  const Downloader& downloader = *job.downloader;
  if (downloader.Succeeded()) {
    Publish(job.target, Status::Ready, &downloader);
    HotUpdateLog::Info("[HotUpdate] 完成 {0}  size={1}  {2:0.0}s", job.target.Value,
                       HotUpdateLog::FormatBytes(downloader.TotalBytes()),
                       HotUpdateLog::SecondsSince(startRealtime));
    return HotUpdatePrepareResult::Success(job.target);
  }
  // Names the failed file when one was reported; the downloader's message covers a failure without
  // one.
  const std::string& error = job.last_error.empty() ? downloader.Error() : job.last_error;
  Publish(job.target, Status::Failed, &downloader, error);
  HotUpdateLog::Error("[HotUpdate][资源] 下载失败：target={0}, error={1}。", job.target, error);
  return HotUpdatePrepareResult::Failure(job.target, Code::DownloadFailed, error);
}

// Stops new starts and pauses the running downloads. Those keep their lane slots, because running
// is lowered only when a transfer ends.
void HotUpdateDownloadCoordinator::PauseAll() {
  paused_ = true;
  for (const auto& [key, job] : jobs_) {
    if (job->started) job->downloader->Pause();
  }
  HotUpdateLog::Info("[HotUpdate][资源] 已暂停进行中的下载：paused={0}, queued={1}。", ActiveJobCount(),
                     QueuedJobCount());
}

void HotUpdateDownloadCoordinator::ResumeAll() {
  // Must be cleared before StartPendingJobs, which starts nothing while it is set. The counts are
  // logged before that call, so they leave out jobs it starts.
  paused_ = false;
  for (const auto& [key, job] : jobs_) job->downloader->Resume();
  HotUpdateLog::Info("[HotUpdate][资源] 已恢复下载：resumed={0}, queued={1}。", ActiveJobCount(),
                     QueuedJobCount());
  StartPendingJobs();
}

}  // namespace purlwick
