// Where one package's bundle files are: the built-in folder, and with a server also a cache that it
// downloads into. A bundle's file name holds its hash, so the versions in use lie side by side.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/packages/manifest.h"
#include "engine/packages/remote.h"

namespace purlwick {

// A bundle that is not on the device, or that the device cannot read: no fault of its content.
class BundleReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One try at downloading a bundle. It stops when its last holder lets go.
struct BundleTransfer : Tracked {
  ~BundleTransfer() { routine.Stop(); }

  bool done = false;
  std::int64_t received = 0;
  std::optional<FetchError> error;
  Routine routine;
};

class BundleStore : public Tracked {
 public:
  BundleStore(std::filesystem::path builtin, std::filesystem::path cache,
              std::optional<RemoteOptions> remote);

  const std::optional<RemoteOptions>& Remote() const { return remote_; }
  // Where the bundles that came with the game lie.
  const std::filesystem::path& BuiltinFolder() const { return builtin_; }

  // A cached file is checked against its size and hash the first time it is asked for, and
  // deleted if it fails. One that cannot be read for now (no descriptor to spare, an error of the disk) is
  // kept, and checked again when next asked for.
  bool Has(const BundleInfo& bundle) { return Locate(bundle) != nullptr; }
  // Those of the bundles, and of all they depend on, that have to be downloaded.
  std::vector<BundleInfo> Missing(const Manifest& manifest, std::span<const int> bundles);

  // Throws BundleReadError when the bundle is absent or cannot be read.
  std::string Read(const BundleInfo& bundle, const AssetInfo& asset);

  // Joins the bundle's running transfer, if it has one.
  std::shared_ptr<BundleTransfer> Download(const BundleInfo& bundle);

  // Throws std::filesystem::filesystem_error.
  void ClearCache();

 private:
  // A bundle file kept open for reading.
  struct OpenFile {
    OpenFile(std::filesystem::path path, int descriptor);
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    ~OpenFile();

    std::filesystem::path path;
    int descriptor = -1;
  };

  const std::filesystem::path* Locate(const BundleInfo& bundle);
  // -1 when the file cannot be opened.
  int Open(const std::filesystem::path& file);
  bool TryTakeSlot();
  Task<> Transfer(BundleInfo bundle, Ref<BundleTransfer> transfer);
  Task<> FetchIntoCache(BundleInfo bundle, Ref<BundleTransfer> transfer);

  std::filesystem::path builtin_;
  std::filesystem::path cache_;
  std::optional<RemoteOptions> remote_;
  // Both by file name.
  std::map<std::string, std::filesystem::path> located_;
  std::map<std::string, std::weak_ptr<BundleTransfer>> transfers_;
  // The most recently opened last.
  std::deque<OpenFile> open_;
  int running_ = 0;
  int started_this_frame_ = 0;
  std::int64_t counted_frame_ = -1;
};

}  // namespace purlwick
