/*
 * Fetches the bundles with coroutine workers that draw indices from one shared counter. Begin
 * starts Run, Run starts the workers, and a worker stays with its bundle until that has arrived or
 * its tries are used up. An error thrown there travels through WhenAll into Finish, where callers
 * find its text by polling.
 */
#include "engine/packages/downloader.h"

#include <numeric>

#include "base/scheduler.h"
#include "engine/packages/bundle_store.h"

namespace purlwick {

Downloader::Downloader(std::shared_ptr<BundleStore> store, std::vector<BundleInfo> bundles,
                       DownloadLimits limits)
    : store_(std::move(store)), bundles_(std::move(bundles)), received_(bundles_.size()), limits_(limits) {
  for (const BundleInfo& bundle : bundles_) total_bytes_ += bundle.size;
}

std::int64_t Downloader::CurrentBytes() const { return std::reduce(received_.begin(), received_.end()); }

void Downloader::Begin() {
  if (!routine_ && !IsDone()) routine_ = StartRoutine(this, Run());
}

void Downloader::Cancel() {
  routine_.Stop();
  Finish("the download was cancelled");
}

Task<> Downloader::Run() {
  // An empty list has nothing to wait for, so without this frame Completed could be raised before
  // Begin returned.
  co_await NextFrame();
  std::vector<Task<>> workers;
  // With no worker at all the download would end as a success with nothing fetched, so a
  // concurrency of 0 still gives one.
  for (int i = 0; i < std::max(1, limits_.concurrency); ++i) workers.push_back(TakeBundles());
  try {
    co_await WhenAll(std::move(workers));
    Finish();
  } catch (const std::exception& error) {
    Finish(error.what());
  }
  Completed.Emit();
}

Task<> Downloader::TakeBundles() {
  while (next_ < bundles_.size()) co_await Fetch(next_++);
}

Task<> Downloader::Fetch(std::size_t index) {
  const BundleInfo& bundle = bundles_[index];
  FileStarted.Emit(bundle);
  double delay = 0;
  for (int retries = 0;;) {
    while (paused_) co_await NextFrame();
    const std::shared_ptr<BundleTransfer> transfer = store_->Download(bundle);
    while (!transfer->done && !paused_) {
      SetReceived(index, transfer->received);
      co_await NextFrame();
    }
    // A pause drops the transfer and asks for the bundle again on resuming, without using up a
    // retry.
    if (!transfer->done) continue;
    if (!transfer->error) break;

    const FetchError& error = *transfer->error;
    const DownloadRetryPolicy* policy = store_->Remote() ? store_->Remote()->retry_policy.get() : nullptr;
    // With a limit of 2 a bundle gets at most three tries.
    if (retries == limits_.retries || !policy ||
        !policy->IsRetryableError(error.url, error.status, error.what())) {
      FileFailed.Emit(bundle.FileName(), error.what());
      throw error;
    }
    delay = policy->CalculateRetryDelay(++retries, delay);
    co_await DelayRealtime(delay);
  }
  ++current_files_;
  SetReceived(index, bundle.size);
}

void Downloader::SetReceived(std::size_t index, std::int64_t bytes) {
  // Also keeps a list of empty bundles, whose counts stay 0, from reaching the division by a total
  // of 0.
  if (std::exchange(received_[index], bytes) == bytes) return;
  SetProgress(static_cast<float>(static_cast<double>(CurrentBytes()) / static_cast<double>(total_bytes_)));
  Progressed.Emit();
}

}  // namespace purlwick
