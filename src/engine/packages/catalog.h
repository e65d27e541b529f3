// The assets of one manifest. It decodes an asset when asked and shares it for as long as anyone
// holds it, and authored content (pictures, templates, clips...) for a few seconds more; nothing else of a
// bundle stays in memory.
#pragma once

#include <map>
#include <memory>
#include <unordered_set>

#include "engine/packages/downloader.h"
#include "engine/packages/read_ahead.h"
#include "engine/scene/asset.h"

namespace purlwick {

class Catalog;

// A load in progress. It advances when polled, and is released by dropping it.
class AssetHandle : public Operation {
 public:
  ~AssetHandle();

  bool Poll();
  // Null, also after success, when the address holds another kind of asset.
  const std::shared_ptr<Asset>& Object() const { return object_; }

 private:
  friend class Catalog;

  std::shared_ptr<Catalog> catalog_;
  const AssetType* type_ = nullptr;
  std::string address_;
  std::unique_ptr<Downloader> download_;
  // The files that serving it will read, read on a worker meanwhile.
  std::shared_ptr<ReadAhead> ahead_;
  std::shared_ptr<Asset> object_;
};

class Catalog : public AssetSource, public std::enable_shared_from_this<Catalog> {
 public:
  // One that does not report its faults serves content that is not the version in use.
  Catalog(std::shared_ptr<const Manifest> manifest, std::shared_ptr<BundleStore> store,
          bool reports_faults = true)
      : manifest_(std::move(manifest)),
        store_(std::move(store)),
        fault_reported_(!reports_faults),
        reports_faults_(reports_faults) {}

  const Manifest& Contents() const { return *manifest_; }

  // At once, from bundles that are on the device.
  using AssetSource::Load;
  std::shared_ptr<Asset> Load(const AssetType& type, std::string_view address) override;

  // First downloads what is missing, if there is a server. When a frame has more to decode than
  // it has time for, higher priorities go first. Authored content, and what it names, is read and parsed
  // on a worker while it waits, so the frame that serves it only decodes.
  std::shared_ptr<AssetHandle> LoadAsync(const AssetType& type, std::string address, unsigned priority);

 private:
  friend class AssetHandle;
  using Key = std::pair<std::string, const AssetType*>;

  void ServePending();
  void Serve(AssetHandle& handle);
  void StartReadAhead(AssetHandle& handle);

  std::shared_ptr<const Manifest> manifest_;
  std::shared_ptr<BundleStore> store_;
  std::map<Key, std::weak_ptr<Asset>> decoded_;
  struct Kept {
    double until;
    std::shared_ptr<Asset> asset;
  };
  // Authored content loaded lately, held whether or not anyone else holds it.
  std::map<Key, Kept> kept_;
  std::int64_t swept_frame_ = -1;
  std::vector<Key> decoding_;
  // The asset that failed to decode has been reported, while those that include it fail in turn.
  bool fault_reported_ = false;
  bool reports_faults_ = true;
  std::multimap<unsigned, std::weak_ptr<AssetHandle>, std::greater<>> pending_;
  std::int64_t served_frame_ = -1;
  // What the handle being served had read ahead, for it and every asset its decoding loads.
  ReadAhead* serving_ = nullptr;
  // The addresses decoded and held, as a read ahead begun in this frame leaves them out.
  std::shared_ptr<const std::unordered_set<std::string>> known_;
  std::int64_t known_frame_ = -1;
};

}  // namespace purlwick
