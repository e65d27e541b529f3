// The game's way to assets. It holds the App and Shared services and the root scope "Application",
// into which everything loads that names no scope of its own.
//
//   AssetServiceRuntime::Load<Sprite>(this, "UI/coin.png", [this](auto sprite) { Show(sprite); });
//   auto level = co_await AssetServiceRuntime::LoadAsync<TextAsset>(path);
#pragma once

#include <functional>
#include <optional>

#include "resource/asset_scope.h"
#include "resource/asset_service.h"

namespace purlwick {

struct AssetRuntimeSnapshot {
  int ApplicationLeaseCount = 0;
  int ChildScopeCount = 0;
  int TotalLeaseCount = 0;

  bool operator==(const AssetRuntimeSnapshot&) const = default;
};

struct AssetLoadOptions {
  // The root scope when not given. A given one must be open.
  std::optional<std::shared_ptr<AssetScope>> scope;
  unsigned priority = 0;
  std::string createdAt;
};

class AssetServiceRuntime {
 public:
  static constexpr std::string_view AssetRoot = "Assets/BundleData/";
  static constexpr std::string_view BundleDataRoot = "BundleData/";

  // Also points Localization at the packed term tables. Throws AssetUsageError until the resource
  // bootstrap has succeeded.
  static void Initialize();
  // Releases every lease, then shuts the bootstrap down.
  static void Shutdown();
  static bool IsReady();
  static bool IsSharedReady();

  // These three throw AssetUsageError when not ready.
  static void EnsureReady();
  static const AssetService& AppService();
  static std::shared_ptr<AssetScope> CreateScope(std::string_view name);

  // Closes it once the frame's updates are over, and logs the report.
  static void CloseScopeAfterCurrentFrame(std::shared_ptr<AssetScope> scope);

  // Drops one leading AssetRoot or BundleDataRoot.
  static AssetAddress ToAddress(std::string_view legacyOrLogicalPath);

  // Calls back once, unless the owner has gone: with null when the load was cancelled, or failed,
  // which is logged. A refused request calls back before Load returns.
  static void Load(const AssetType& type, std::string_view path,
                   std::function<void(std::shared_ptr<Asset>)> callback, AssetLoadOptions options = {});
  template <class T>
  static void Load(Owner owner, std::string_view path, std::function<void(std::shared_ptr<T>)> callback,
                   AssetLoadOptions options = {}) {
    const auto narrow = [owner, callback = std::move(callback)](std::shared_ptr<Asset> asset) {
      if (owner && callback) callback(std::static_pointer_cast<T>(std::move(asset)));
    };
    Load(AssetType::Of<T>(), path, narrow, std::move(options));
  }

  // Throws AssetUsageError when not ready or the scope is not open.
  static Task<AssetResult<Asset>> LoadAsync(const AssetType& type, std::string_view path,
                                            AssetLoadOptions options = {});
  template <class T>
  static Task<AssetResult<T>> LoadAsync(std::string_view path, AssetLoadOptions options = {}) {
    return AsResultOf<T>(LoadAsync(AssetType::Of<T>(), path, std::move(options)));
  }

  // Fails with NotInitialized when there is no Shared package, so that the caller can fall back.
  static Task<AssetResult<Asset>> LoadSharedAsync(const AssetType& type, std::string_view path,
                                                  AssetLoadOptions options = {});
  template <class T>
  static Task<AssetResult<T>> LoadSharedAsync(std::string_view path, AssetLoadOptions options = {}) {
    return AsResultOf<T>(LoadSharedAsync(AssetType::Of<T>(), path, std::move(options)));
  }

  // The asset as the game ships it, where a downloaded version is in use: none where the content in use is
  // the game's own (the version, or that asset of it, as shipped), or where the version alone brings it (the
  // game ships none, or ships it only for download, and it is not on the device). Throws AssetDecodeError
  // where it does not decode.
  static BuiltinCopy LoadBuiltin(const AssetType& type, std::string_view path);
  template <class T>
  static BuiltinCopy LoadBuiltin(std::string_view path) {
    return LoadBuiltin(AssetType::Of<T>(), path);
  }

  static AssetRuntimeSnapshot Snapshot();
};

}  // namespace purlwick
