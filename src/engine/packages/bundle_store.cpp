/*
 * Finds a package's bundle files in the built-in folder or the cache, reads assets out of them,
 * and downloads bundles into the cache. Reads and presence checks go through Locate, which
 * remembers each path it has accepted, so a cached file is hashed once rather than at every read.
 * A download runs as a routine that waits for a slot, fetches into a partial file, checks it, then
 * renames it and records it as located. A failed read or a cleared cache makes the store forget
 * what it had recorded.
 */
#include "engine/packages/bundle_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "base/files.h"
#include "base/guard.h"
#include "base/scheduler.h"
#include "base/signal.h"
#include "engine/packages/sha256.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

// -1 when there is no such file.
std::int64_t SizeOf(const fs::path& file) {
  std::error_code missing;
  const auto size = fs::file_size(file, missing);
  return missing ? -1 : static_cast<std::int64_t>(size);
}

void Discard(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

// What becomes of a file of the bundle's size that cannot be read for now (no descriptor to spare, an error
// of the disk).
enum class Unread { Kept, Discarded };

bool KeepIfIntact(const fs::path& file, const BundleInfo& bundle, Unread unread) {
  if (SizeOf(file) == bundle.size) {
    const std::string hash = Sha256OfFile(file);
    // An empty hash stands for a file that could not be read, which says nothing about its
    // content, so only then does the caller's choice count. A wrong size or a wrong hash always
    // deletes.
    if (hash == bundle.hash) return true;
    if (hash.empty() && unread == Unread::Kept) return false;
  }
  Discard(file);
  return false;
}

// At most this many bundle files stay open between reads.
constexpr size_t kOpenFiles = 24;

}  // namespace

BundleStore::OpenFile::OpenFile(fs::path path, int descriptor)
    : path(std::move(path)), descriptor(descriptor) {}

// The source is left with -1, or its destructor would close the descriptor that has just moved
// here.
BundleStore::OpenFile::OpenFile(OpenFile&& other) noexcept
    : path(std::move(other.path)), descriptor(std::exchange(other.descriptor, -1)) {}

// Swapping hands the old descriptor to the other object, whose destructor closes it. Erasing from
// the middle of open_ relies on this.
BundleStore::OpenFile& BundleStore::OpenFile::operator=(OpenFile&& other) noexcept {
  std::swap(path, other.path);
  std::swap(descriptor, other.descriptor);
  return *this;
}

BundleStore::OpenFile::~OpenFile() {
  if (descriptor >= 0) close(descriptor);
}

BundleStore::BundleStore(fs::path builtin, fs::path cache, std::optional<RemoteOptions> remote)
    : builtin_(std::move(builtin)), cache_(std::move(cache)), remote_(std::move(remote)) {}

const fs::path* BundleStore::Locate(const BundleInfo& bundle) {
  const std::string name = bundle.FileName();
  // An accepted path is not checked again until Read fails on it or the cache is cleared. The
  // pointer stays valid while other bundles are added, as map entries do not move.
  if (const auto known = located_.find(name); known != located_.end()) return &known->second;
  // Built-in files are checked by size alone; only cached ones are hashed.
  if (SizeOf(builtin_ / name) == bundle.size) return &(located_[name] = builtin_ / name);
  // A downloaded bundle that cannot be read for now may well be whole: it is looked at again when next asked
  // for, rather than fetched again.
  if (remote_ && KeepIfIntact(cache_ / name, bundle, Unread::Kept)) return &(located_[name] = cache_ / name);
  return nullptr;
}

std::vector<BundleInfo> BundleStore::Missing(const Manifest& manifest, std::span<const int> bundles) {
  std::vector<BundleInfo> missing;
  for (const int index : manifest.WithDependencies(bundles)) {
    if (const BundleInfo& bundle = manifest.Bundles()[index]; !Has(bundle)) missing.push_back(bundle);
  }
  return missing;
}

// The files stay open, as assets are read from a few bundles at a time.
std::string BundleStore::Read(const BundleInfo& bundle, const AssetInfo& asset) {
  const fs::path* file = Locate(bundle);
  if (!file) throw BundleReadError("its bundle is not on the device");
  const int descriptor = Open(*file);
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(asset.size, 0)), '\0');
  bool read = descriptor >= 0 && asset.offset >= 0 && asset.size >= 0;
  for (std::size_t done = 0; read && done < bytes.size();) {
    // One call may return less than asked: for 100 bytes at offset 4000, a first read of 60 leaves
    // 40 to read at 4060. Zero means that the file ended early, and fails like an error.
    const ssize_t got =
        pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(asset.offset + done));
    read = got > 0;
    done += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
  }
  if (!read) {
    // This must come before the erase from located_, since file points into that map. Forgetting
    // both makes the next read locate and open the file afresh.
    std::erase_if(open_, [&](const OpenFile& open) { return open.path == *file; });
    located_.erase(bundle.FileName());
    throw BundleReadError("its bundle cannot be read");
  }
  return bytes;
}

int BundleStore::Open(const fs::path& file) {
  if (const auto open = std::ranges::find(open_, file, &OpenFile::path); open != open_.end()) {
    return open->descriptor;
  }
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  if (open_.size() == kOpenFiles) open_.pop_front();
  open_.emplace_back(file, descriptor);
  return descriptor;
}

std::shared_ptr<BundleTransfer> BundleStore::Download(const BundleInfo& bundle) {
  // Held weakly, so that the store does not keep a transfer going that nobody wants. One that is
  // done is replaced, which lets a failed download be tried again.
  std::weak_ptr<BundleTransfer>& running = transfers_[bundle.FileName()];
  if (auto transfer = running.lock(); transfer && !transfer->done) return transfer;
  auto transfer = std::make_shared<BundleTransfer>();
  running = transfer;
  transfer->routine = StartRoutine(*transfer, Transfer(bundle, *transfer));
  return transfer;
}

void BundleStore::ClearCache() {
  std::erase_if(located_, [&](const auto& entry) { return entry.second.parent_path() == cache_; });
  std::erase_if(open_, [&](const OpenFile& open) { return open.path.parent_path() == cache_; });
  fs::remove_all(cache_);
}

bool BundleStore::TryTakeSlot() {
  // The first call in a new frame resets the count; later calls in that frame find the numbers
  // equal.
  if (std::exchange(counted_frame_, Time::FrameCount()) != Time::FrameCount()) started_this_frame_ = 0;
  if (running_ >= remote_->max_transfers || started_this_frame_ >= remote_->max_requests_per_frame)
    return false;
  ++running_;
  ++started_this_frame_;
  return true;
}

// The transfer owns this routine, so the handle stays alive while it runs.
Task<> BundleStore::Transfer(BundleInfo bundle, Ref<BundleTransfer> transfer) {
  try {
    if (!Has(bundle)) co_await FetchIntoCache(bundle, transfer);
  } catch (const FetchError& error) {
    transfer->error = error;
  } catch (const std::exception& error) {
    transfer->error.emplace("", 0, error.what());
  }
  transfer->done = true;
}

Task<> BundleStore::FetchIntoCache(BundleInfo bundle, Ref<BundleTransfer> transfer) {
  if (!remote_) throw std::runtime_error("the package has no server");
  while (!TryTakeSlot()) co_await NextFrame();
  const Finally free_slot(Bound(this, [this] { --running_; }));

  // The real name appears only once the bytes are right, so being killed here is harmless.
  const fs::path partial = cache_ / (bundle.FileName() + ".part");
  MakeFolder(cache_);
  // A shorter partial file is left for resuming, and must not reach KeepIfIntact, which would
  // delete it. With a bundle of 1000 bytes, 400 are kept, 1000 with the right hash skip the fetch,
  // and 1200 are deleted.
  if (SizeOf(partial) < bundle.size || !KeepIfIntact(partial, bundle, Unread::Discarded)) {
    co_await FetchChecked({
        .urls = remote_->service->GetRemoteUrls(bundle.FileName()),
        .http = {.stall_seconds = remote_->bundle_watchdog_seconds,
                 .max_bytes = bundle.size,
                 .file = partial,
                 .resume = bundle.size >= remote_->resume_minimum_bytes},
        .check =
            [&](const HttpRequest&) {
              return KeepIfIntact(partial, bundle, Unread::Discarded) ? "" : "the bundle is corrupt";
            },
        .on_progress = [&](std::int64_t received) { transfer->received = received; },
    });
  }
  MakeWayFor(cache_ / bundle.FileName());
  fs::rename(partial, cache_ / bundle.FileName());
  located_[bundle.FileName()] = cache_ / bundle.FileName();
}

}  // namespace purlwick
