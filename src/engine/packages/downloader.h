// Downloads a fixed list of bundles into a package's cache, with retries. Its totals are known from
// the start, and nothing is fetched before Begin. Destroying it stops the download.
#pragma once

#include <memory>
#include <vector>

#include "base/signal.h"
#include "base/task.h"
#include "engine/packages/manifest.h"
#include "engine/packages/operation.h"

namespace purlwick {

class BundleStore;

struct DownloadLimits {
  int concurrency = 1;
  int retries = 0;  // for each bundle
};

class Downloader : public Operation, public Tracked {
 public:
  Downloader(std::shared_ptr<BundleStore> store, std::vector<BundleInfo> bundles, DownloadLimits limits);
  ~Downloader() { routine_.Stop(); }

  int TotalFiles() const { return static_cast<int>(bundles_.size()); }
  std::int64_t TotalBytes() const { return total_bytes_; }
  int CurrentFiles() const { return current_files_; }
  std::int64_t CurrentBytes() const;

  void Begin();
  // A paused download gives up its connections.
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  // Ends it as failed, without raising Completed.
  void Cancel();

  Signal<const BundleInfo&> FileStarted;
  Signal<> Progressed;
  // A bundle's last try has failed, which fails the download: its file name, and the error.
  Signal<const std::string&, const std::string&> FileFailed;
  // Raised once, and never inside Begin.
  Signal<> Completed;

 private:
  Task<> Run();
  Task<> TakeBundles();
  Task<> Fetch(std::size_t index);
  void SetReceived(std::size_t index, std::int64_t bytes);

  std::shared_ptr<BundleStore> store_;
  std::vector<BundleInfo> bundles_;
  std::vector<std::int64_t> received_;
  DownloadLimits limits_;
  std::int64_t total_bytes_ = 0;
  std::size_t next_ = 0;
  int current_files_ = 0;
  bool paused_ = false;
  Routine routine_;
};

}  // namespace purlwick
