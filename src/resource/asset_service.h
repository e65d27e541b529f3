// Loads assets from one content package into scopes. Whatever goes wrong becomes a result, never an
// exception. Copies are the same service, which lets a request outlive the facade that made it.
#pragma once

#include <memory>
#include <string>

#include "base/task.h"
#include "engine/scene/asset.h"
#include "resource/asset_results.h"

namespace purlwick {

class AssetScope;
class AssetServiceDiagnostics;
class Package;

struct AssetRequest {
  AssetAddress address;
  std::shared_ptr<AssetScope> scope;
  unsigned priority = 0;
  CancellationToken token;  // besides the scope's
  std::string createdAt;    // the caller's tag, kept in the lease
};

struct InstancePlacement {
  Ref<Node> parent;
  bool worldPositionStays = false;
  bool active = true;
};

// A scene is a template set up at the top level. `Single` first unloads the scenes loaded before.
enum class LoadSceneMode { Single, Additive };

// Narrows the result of a request that was made for T.
template <class T>
Task<AssetResult<T>> AsResultOf(Task<AssetResult<Asset>> load) {
  const AssetResult<Asset> result = co_await load;
  co_return AssetResult<T>{static_cast<const AssetOutcome&>(result),
                           std::static_pointer_cast<T>(result.Asset), result.Lease};
}

class AssetService {
 public:
  // Belongs to the calling thread.
  explicit AssetService(Package& package);
  // Both throw AssetUsageError when the bootstrap has not made that package usable.
  static AssetService CreateApp();
  static AssetService CreateShared();

  static AssetErrorCode GetLoadErrorCode(std::string_view packageError);

  // A load takes at least a frame. Requests for one address and type share it.
  Task<AssetResult<Asset>> LoadAssetAsync(const AssetType& type, AssetRequest request) const;
  template <class T>
  Task<AssetResult<T>> LoadAssetAsync(AssetRequest request) const {
    return AsResultOf<T>(LoadAssetAsync(AssetType::Of<T>(), std::move(request)));
  }
  Task<AssetInstanceResult> InstantiateAsync(AssetRequest request, InstancePlacement placement = {}) const;
  Task<SceneResult> LoadSceneAsync(AssetRequest request, LoadSceneMode mode = LoadSceneMode::Single) const;

  AssetServiceDiagnostics& Diagnostics() const;
  // The loads that a lease or a waiting request still holds.
  int ActiveSharedRequestCount() const;

 private:
  struct Core;
  class Trace;

  static Task<AssetResult<Asset>> Load(std::shared_ptr<Core> core, const AssetType* type,
                                       AssetRequest request);
  static Task<SceneResult> LoadScene(std::shared_ptr<Core> core, AssetRequest request, LoadSceneMode mode);

  std::shared_ptr<Core> core_;
};

}  // namespace purlwick
