// The assets of one manifest. It decodes an asset when asked and shares it for as long as anyone
// holds it, and authored content (pictures, templates, clips...) for a few seconds more; nothing else of a
// bundle stays in memory.
#pragma once

#include <map>
#include <memory>

#include "engine/packages/downloader.h"
#include "engine/scene/asset.h"

namespace purlwick {

class Catalog;

// A load in progress. It advances when polled, and is released by dropping it.
class AssetHandle : public Operation {
 public:
  bool Poll();
  // Null, also after success, when the address holds another kind of asset.
  const std::shared_ptr<Asset>& Object() const { return object_; }

 private:
  friend class Catalog;

  std::shared_ptr<Catalog> catalog_;
  const AssetType* type_ = nullptr;
  std::string address_;
  std::unique_ptr<Downloader> download_;
  std::shared_ptr<Asset> object_;
};

class Catalog : public AssetSource, public std::enable_shared_from_this<Catalog> {
 public:
  Catalog(std::shared_ptr<const Manifest> manifest, std::shared_ptr<BundleStore> store)
      : manifest_(std::move(manifest)), store_(std::move(store)) {}

  const Manifest& Contents() const { return *manifest_; }

  // At once, from bundles that are on the device.
  using AssetSource::Load;
  std::shared_ptr<Asset> Load(const AssetType& type, std::string_view address) override;

  // First downloads what is missing, if there is a server. When a frame has more to decode than
  // it has time for, higher priorities go first.
  std::shared_ptr<AssetHandle> LoadAsync(const AssetType& type, std::string address, unsigned priority);

 private:
  friend class AssetHandle;
  using Key = std::pair<std::string, const AssetType*>;

  void ServePending();
  void Serve(AssetHandle& handle);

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
  std::multimap<unsigned, std::weak_ptr<AssetHandle>, std::greater<>> pending_;
  std::int64_t served_frame_ = -1;
};

}  // namespace purlwick
