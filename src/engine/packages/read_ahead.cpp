/*
 * Follows the references from one asset breadth-first on a worker and leaves each file it finishes
 * for the frame to collect. Start posts Run, which reads bytes through BundleFiles, parses what
 * looks like JSON, and queues the addresses its strings name, filling in patterns against the
 * manifest. Run hands files over through files_, where Take removes them one by one. lock_ guards
 * that map, while the atomic cancelled_ lets Cancel stop the walk without waiting for a read.
 */
#include "engine/packages/read_ahead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <map>

#include "base/worker_pool.h"

namespace purlwick {
namespace {

// A burst of loads stays well within these; past them the catalog reads the rest itself.
constexpr std::size_t kMostFiles = 4096;
// 16 MiB. Run tests both limits before a file, so the last one read may go past this.
constexpr std::size_t kMostBytes = 16 << 20;

// The bundle files of one run, opened once each. A file whose size is not the manifest's is not read, as
// the store does not read it.
class BundleFiles {
 public:
  // Both are kept by reference and must outlive this object.
  BundleFiles(const Manifest& manifest, const std::filesystem::path& folder)
      : manifest_(manifest), folder_(folder) {}
  // A copy would close the same descriptors a second time.
  BundleFiles(const BundleFiles&) = delete;
  BundleFiles& operator=(const BundleFiles&) = delete;
  ~BundleFiles() {
    for (const auto& [bundle, descriptor] : open_) {
      if (descriptor >= 0) close(descriptor);
    }
  }

  std::optional<std::string> Read(const AssetInfo& asset) {
    const int descriptor = Open(asset.bundle);
    // A negative size cast to size_t would ask for an enormous string, so it is refused first.
    if (descriptor < 0 || asset.offset < 0 || asset.size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(asset.size), '\0');
    // pread may give fewer bytes than asked: of 10000 it may return 4096, and the next call goes
    // on from there. A return of 0 means the file ended early, which must fail here or the loop
    // would never end. An empty asset skips the loop.
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t got = pread(descriptor, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(asset.offset + done));
      if (got <= 0) return std::nullopt;
      done += static_cast<std::size_t>(got);
    }
    return bytes;
  }

 private:
  int Open(int bundle) {
    // A failed bundle is remembered as -1, so its other assets fail without opening it again.
    if (const auto known = open_.find(bundle); known != open_.end()) return known->second;
    const BundleInfo& info = manifest_.Bundles()[static_cast<std::size_t>(bundle)];
    int descriptor = open((folder_ / info.FileName()).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status{};
    if (descriptor >= 0 && (fstat(descriptor, &status) != 0 || status.st_size != info.size)) {
      close(descriptor);
      descriptor = -1;
    }
    return open_[bundle] = descriptor;
  }

  const Manifest& manifest_;
  const std::filesystem::path& folder_;
  std::map<int, int> open_;
};

// Every string in the document, in the order written.
void ForEachString(const Json& json, const auto& visit) {
  if (json.IsString()) return visit(json.AsString());
  if (json.IsArray()) {
    for (const Json& item : json.Items()) ForEachString(item, visit);
  } else if (json.IsObject()) {
    // Only values are visited; a member's name is never taken for an address.
    for (const JsonMember& member : json.Members()) ForEachString(member.value, visit);
  }
}

// Whether the address is one the pattern can be filled in to: each "{name}" stands for a part of one file
// name, as a skin's or a layer's variables fill it in.
bool Fills(std::string_view pattern, std::string_view address) {
  // With "ui/{skin}/icon" and "ui/red/icon", the rest "/icon" is tried from position 3 onwards and
  // matches at 6.
  const std::size_t open = pattern.find('{');
  if (open == std::string_view::npos) return pattern == address;
  if (!address.starts_with(pattern.substr(0, open))) return false;
  const std::size_t close = pattern.find('}', open);
  if (close == std::string_view::npos) return false;
  const std::string_view rest = pattern.substr(close + 1);
  // The end of the address is tried too, so that a pattern closing with a placeholder can match:
  // there the rest is empty. The slash itself is tried before the loop stops, so a placeholder may
  // be empty but never spans a folder.
  for (std::size_t at = open; at <= address.size(); ++at) {
    if (Fills(rest, address.substr(at))) return true;
    if (at < address.size() && address[at] == '/') break;
  }
  return false;
}

// Authored JSON opens with an object, an array or a comment; a picture, a sound or a plain text does not.
bool MayBeJson(std::string_view bytes) {
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos &&
         (bytes[first] == '{' || bytes[first] == '[' || bytes[first] == '/');
}

}  // namespace

std::shared_ptr<ReadAhead> ReadAhead::Start(std::shared_ptr<const Manifest> manifest,
                                            std::filesystem::path folder, std::string address,
                                            std::shared_ptr<const std::unordered_set<std::string>> known) {
  auto ahead = std::make_shared<ReadAhead>();
  // The task holds its own share of the object, the manifest and the known set, so all three last
  // until Run returns, even if the caller lets go.
  WorkerPool::Post(
      Owner::Forever(),
      [ahead, manifest = std::move(manifest), folder = std::move(folder), address = std::move(address),
       known = std::move(known)]() mutable { ahead->Run(*manifest, folder, std::move(address), *known); },
      [] {});
  return ahead;
}

std::optional<ReadAhead::File> ReadAhead::Take(const std::string& address) {
  const std::scoped_lock lock(lock_);
  const auto found = files_.find(address);
  if (found == files_.end()) return std::nullopt;
  File file = std::move(found->second);
  // Each file is handed over once; a second Take of the address finds nothing.
  files_.erase(found);
  return file;
}

void ReadAhead::Cancel() {
  // The flag goes up before the map is cleared. Run tests it again under the lock before storing,
  // so a file is either stored in time to be cleared here or not stored at all.
  cancelled_ = true;
  const std::scoped_lock lock(lock_);
  files_.clear();
}

void ReadAhead::Run(const Manifest& manifest, const std::filesystem::path& folder, std::string address,
                    const std::unordered_set<std::string>& known) {
  BundleFiles bundles(manifest, folder);
  // Copies the address, so it must come before the next line moves it away.
  std::unordered_set<std::string> seen{address}, patterns;
  std::deque<std::string> next{std::move(address)};
  std::size_t files = 0, bytes = 0;
  while (!next.empty() && !cancelled_ && files < kMostFiles && bytes < kMostBytes) {
    const std::string current = std::move(next.front());
    next.pop_front();
    const AssetInfo* info = manifest.Find(current);
    if (!info) continue;
    std::optional<std::string> read = bundles.Read(*info);
    if (!read) continue;
    File file{std::move(*read), std::nullopt};
    if (MayBeJson(file.bytes)) file.document = Json::TryParse(file.bytes);
    // An address is marked as seen when queued, not when read, so documents that name each other,
    // or the same file twice, cause one read.
    const auto follow = [&](std::string named) {
      if (known.contains(named) || seen.contains(named) || !manifest.Find(named)) return;
      seen.insert(named);
      next.push_back(std::move(named));
    };
    if (file.document) {
      ForEachString(*file.document, [&](std::string_view text) {
        if (text.starts_with('@')) text.remove_prefix(1);
        if (text.find('{') == std::string_view::npos) return follow(std::string(text));
        // A pattern is compared with every asset in the manifest, so each distinct one is expanded
        // only once.
        if (!patterns.emplace(text).second) return;
        for (const AssetInfo& asset : manifest.Assets()) {
          if (Fills(text, asset.address)) follow(asset.address);
        }
      });
    }
    ++files;
    bytes += file.bytes.size();
    // Reading and parsing are done by now; the lock covers just the handover, so Take never waits
    // for a disk read.
    const std::scoped_lock lock(lock_);
    if (cancelled_) return;
    files_.emplace(current, std::move(file));
  }
}

}  // namespace purlwick
