// Lets all requests for one address and type share one package load. The load is released when the
// last lease or waiting request drops its handle. Each asset service owns one registry.
#pragma once

#include <algorithm>
#include <map>
#include <memory>

#include "resource/asset_results.h"

namespace purlwick {

class AssetHandle;
struct AssetType;

struct AssetRequestKey {
  AssetAddress Address;
  const AssetType* Type;

  auto operator<=>(const AssetRequestKey&) const = default;
};

class AssetRequestRegistry {
 public:
  // Calls `loader` only when nobody holds a load for the key.
  std::shared_ptr<AssetHandle> Acquire(const AssetRequestKey& key, const auto& loader) {
    std::weak_ptr<AssetHandle>& shared = requests_[key];
    std::shared_ptr<AssetHandle> handle = shared.lock();
    if (!handle) shared = handle = loader();
    return handle;
  }

  int ActiveRequestCount() const {
    return static_cast<int>(
        std::ranges::count_if(requests_, [](const auto& entry) { return !entry.second.expired(); }));
  }

 private:
  std::map<AssetRequestKey, std::weak_ptr<AssetHandle>> requests_;
};

}  // namespace purlwick
