// Turns requests for content into at most one download per target and package version, runs them
// from an interactive and a background queue, and publishes their progress. HotUpdateRuntime owns it.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>

#include "engine/packages/package.h"
#include "resource/hot_update/prepare_results.h"

namespace purlwick {

class HotUpdateDownloadCoordinator : public Tracked {
 public:
  using Preparation = CompletionSource<HotUpdatePrepareResult>;

  HotUpdateDownloadCoordinator(Package& appPackage, Ref<Package> sharedPackage, bool remoteEnabled,
                               HotUpdateState& state);
  ~HotUpdateDownloadCoordinator();

  // The download goes on whether or not the result is awaited. Every failure is a result.
  Preparation PrepareAsync(const HotUpdateTargetKey& target, HotUpdateDownloadPriority priority);

  bool IsReady(const HotUpdateTargetKey& target) const;
  // Publishes what is on the device, without downloading.
  void RefreshTargetState(const HotUpdateTargetKey& target);

  // Whether the server is known to publish the package's active version. Nothing downloads before.
  bool HasRemoteCatalog(HotUpdatePackageKind kind) const { return remote_catalog_[static_cast<int>(kind)]; }
  void SetRemoteCatalogAvailable(HotUpdatePackageKind kind, bool available) {
    remote_catalog_[static_cast<int>(kind)] = available;
  }

  void PauseAll();
  void ResumeAll();

  Ref<Package> GetPackage(HotUpdatePackageKind kind) const { return packages_[static_cast<int>(kind)]; }
  int ActiveJobCount() const { return interactive_.running + background_.running; }
  int QueuedJobCount() const {
    return static_cast<int>(interactive_.queue.size() + background_.queue.size());
  }

 private:
  struct Job;

  struct Lane {
    int limit;
    int running = 0;
    std::deque<std::shared_ptr<Job>> queue;
  };

  // A downloader for the target, or why there can be none.
  struct Plan {
    std::unique_ptr<Downloader> downloader;
    std::string error;
  };

  Plan Resolve(const HotUpdateTargetKey& target) const;
  std::string TaskKey(const HotUpdateTargetKey& target) const;
  // The result when the request can be answered without a download.
  std::optional<HotUpdatePrepareResult> AnswerAtOnce(const HotUpdateTargetKey& target, const Plan& plan);
  HotUpdatePrepareResult Refuse(const HotUpdateTargetKey& target, HotUpdatePrepareErrorCode code,
                                std::string error);
  void Publish(const HotUpdateTargetKey& target, HotUpdateTargetStatus status, const Downloader* downloader,
               std::string error = {});

  void Promote(const std::shared_ptr<Job>& job);
  void StartPendingJobs();
  Task<> Run(std::shared_ptr<Job> job, Lane* lane);
  void Start(Job& job);
  HotUpdatePrepareResult Conclude(const Job& job, double startRealtime);

  std::array<Ref<Package>, 2> packages_;
  std::array<bool, 2> remote_catalog_{};
  bool remote_enabled_;
  HotUpdateState& state_;
  Lane interactive_;
  Lane background_;
  std::map<std::string, std::shared_ptr<Job>> jobs_;
  bool paused_ = false;
};

}  // namespace purlwick
