// Asks the server for each package's version, with retries. The active version is confirmed; another
// is activated while the loading page still waits, and otherwise staged for the next cold start. Either
// way it is only a candidate until a start has loaded it. A version that a start failed to load is not
// taken again, and the active one is served from the server's files as a current one would be. A failure
// never disturbs the active manifest. The bootstrap owns it.
#pragma once

#include <optional>

#include "resource/hot_update/package_set.h"

namespace purlwick {

class RemoteRefresh : public Tracked {
 public:
  explicit RemoteRefresh(PackageSet& packages) : packages_(packages) {}
  ~RemoteRefresh();

  // Completes with true once the refresh has ended, whatever it found. A refresh that is already
  // running is joined, and keeps its own right to activate.
  CompletionSource<bool> StartOrJoin(bool allowActivation);
  const std::optional<CompletionSource<bool>>& Running() const { return running_; }
  void ForbidActivation() { can_activate_ = false; }

  // The most that any refresh has achieved for either package: "activated", "same-version",
  // "missing-catalog" or "keep-local".
  const char* BestFinding() const;

 private:
  enum class Finding { None, MissingCatalog, SameVersion, Activated };
  enum class Attempt { Done, Retry };

  Task<> RefreshBoth();
  void End();
  Task<> RefreshWithRetry(HotUpdatePackageKind kind);
  Task<Attempt> Refresh(HotUpdatePackageKind kind);
  Task<Attempt> Update(HotUpdatePackageKind kind, std::string local, std::string remote);
  Task<Attempt> Stage(HotUpdatePackageKind kind, std::string local, std::shared_ptr<const Manifest> manifest);
  Attempt KeepCurrentManifest(HotUpdatePackageKind kind, const std::string& error);
  void Commit(HotUpdatePackageKind kind, const std::string& version);
  // What the next start tries first.
  void SetCandidate(HotUpdatePackageKind kind, const std::string& version);
  void Note(Finding finding) { best_ = std::max(best_, finding); }
  std::string DescribeCompareFileUrl(HotUpdatePackageKind kind, const std::string& fileName) const;

  PackageSet& packages_;
  std::optional<CompletionSource<bool>> running_;
  double started_at_ = 0;
  bool can_activate_ = false;
  Finding best_ = Finding::None;
};

}  // namespace purlwick
