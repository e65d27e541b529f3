// Loads assets by path, or by folder and name, through the asset service. It keeps nothing itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "base/task.h"
#include "engine/scene/asset.h"
#include "framework/assets/asset_utility.h"
#include "framework/core/singleton.h"

namespace purlwick {

class AssetScope;

class AssetManager : public Singleton<AssetManager> {
 public:
  static constexpr int DefaultAssetPriority = 1;

  // Called once unless its owner has gone; with null when the load failed or was cancelled.
  template <class T>
  using Callback = std::function<void(std::shared_ptr<T>)>;
  using Scope = std::shared_ptr<AssetScope>;

  // Without a scope the asset is kept for the rest of the run. A scope must be open.
  template <class T>
  void LoadAsset(Owner owner, std::string_view path, Callback<T> done) {
    Load<T>(owner, path, std::nullopt, DefaultAssetPriority, std::move(done));
  }
  template <class T>
  void LoadAsset(Owner owner, std::string_view path, int priority, Callback<T> done) {
    Load<T>(owner, path, std::nullopt, priority, std::move(done));
  }
  template <class T>
  void LoadAsset(Owner owner, std::string_view path, Scope scope, int priority, Callback<T> done) {
    Load<T>(owner, path, std::move(scope), priority, std::move(done));
  }
  template <class T>
  void LoadAsset(Owner owner, std::string_view folder, std::string_view name, Callback<T> done) {
    LoadAsset<T>(owner, folder, name, DefaultAssetPriority, std::move(done));
  }
  template <class T>
  void LoadAsset(Owner owner, std::string_view folder, std::string_view name, int priority,
                 Callback<T> done) {
    LoadAsset<T>(owner, AssetUtility::GetAssetNoSuffix(folder, name), priority, std::move(done));
  }
  template <class T>
  void LoadAsset(Owner owner, std::string_view folder, std::string_view name, Scope scope, Callback<T> done) {
    LoadAsset<T>(owner, folder, name, DefaultAssetPriority, std::move(scope), std::move(done));
  }
  template <class T>
  void LoadAsset(Owner owner, std::string_view folder, std::string_view name, int priority, Scope scope,
                 Callback<T> done) {
    LoadAsset<T>(owner, AssetUtility::GetAssetNoSuffix(folder, name), std::move(scope), priority,
                 std::move(done));
  }

  template <class T>
  Task<std::shared_ptr<T>> LoadAssetAsync(std::string folder, std::string name) {
    CompletionSource<std::shared_ptr<T>> loaded;
    LoadAsset<T>(this, folder, name,
                 [loaded](std::shared_ptr<T> asset) { loaded.SetResult(std::move(asset)); });
    co_return co_await loaded;
  }

  struct Request {
    const AssetType* type;
    std::string path;
    std::optional<Scope> scope;
    unsigned priority;
    Callback<Asset> done;
  };
  // Serves the requests in place of the asset service, for code that runs without content packages.
  void SetLoader(std::function<void(Request)> loader) { loader_ = std::move(loader); }

  // The asset as the game ships it, where a downloaded version is in use: none where the content in use is
  // the game's own, as it is without content packages, or where only the version brought it. Throws
  // AssetDecodeError where it does not decode.
  BuiltinCopy LoadShipped(const AssetType& type, std::string_view path) const;
  template <class T>
  BuiltinCopy LoadShipped(std::string_view path) const {
    return LoadShipped(AssetType::Of<T>(), path);
  }
  using ShippedLoader = std::function<BuiltinCopy(const AssetType& type, std::string_view path)>;
  // Serves LoadShipped in place of the asset service.
  void SetShippedLoader(ShippedLoader loader) { shipped_loader_ = std::move(loader); }

  // Shuts the asset service down.
  void OnRelease() override;

 private:
  template <class T>
  void Load(Owner owner, std::string_view path, std::optional<Scope> scope, int priority, Callback<T> done) {
    Submit({&AssetType::Of<T>(), std::string(path), std::move(scope),
            static_cast<unsigned>(std::max(priority, 0)),
            [owner, done = std::move(done)](std::shared_ptr<Asset> asset) {
              if (owner && done) done(std::static_pointer_cast<T>(std::move(asset)));
            }});
  }
  void Submit(Request request);

  std::function<void(Request)> loader_;
  ShippedLoader shipped_loader_;
};

class AssetsUtil {
 public:
  // For a path that may be missing altogether: that is logged, and `done` is never called.
  template <class T>
  static void LoadAsset(Owner owner, std::optional<std::string_view> path, AssetManager::Callback<T> done) {
    if (!path) return ReportMissingPath(TypeName<T>());
    AssetManager::Instance().LoadAsset<T>(owner, *path, std::move(done));
  }

 private:
  static void ReportMissingPath(std::string_view type);
};

}  // namespace purlwick
