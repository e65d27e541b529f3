// A content package: a built-in copy, optionally a server and a cache, and one active manifest that
// says which assets it holds. PackageManager owns the packages.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/packages/downloader.h"
#include "engine/packages/manifest.h"
#include "engine/packages/operation.h"
#include "engine/packages/remote.h"
#include "engine/scene/asset.h"

namespace purlwick {

class Catalog;

struct VersionOperation : Operation {
  std::string version;
};

struct ManifestOperation : Operation {
  std::shared_ptr<const Manifest> manifest;
};

class Package : public Tracked {
 public:
  explicit Package(std::string name) : name_(std::move(name)) {}
  ~Package();

  const std::string& Name() const { return name_; }
  // Empty before a manifest is active.
  std::string ActiveVersion() const;
  // Null before a manifest is active.
  const Manifest* ActiveManifest() const;
  bool Contains(const std::string& address) const;
  // The assets of the active manifest; null before there is one. Whoever holds a catalog, or an
  // asset from it, is not disturbed when another manifest becomes active.
  const std::shared_ptr<Catalog>& ActiveCatalog() const { return catalog_; }
  // The asset as the built-in copy holds it, decoded from there, where another version is active. None where
  // the built-in version is the active one, or holds the asset as the active version does (the same bundles
  // for it and all it depends on); none, and only downloaded, where it holds no such asset or holds it in a
  // bundle (of it or of one it depends on) that is not on the device. Throws AssetDecodeError as a load
  // does, and reports no fault of the content, which is not the active version's.
  BuiltinCopy LoadBuiltin(const AssetType& type, const std::string& address) const;

  // Opens the built-in copy. With `remote` it also opens the cache, without any request.
  std::shared_ptr<const Operation> Initialize(std::optional<RemoteOptions> remote = {});

  // Asks the server which version is current. The answer is always a safe path segment.
  std::shared_ptr<const VersionOperation> RequestVersion(double timeoutSeconds);
  // Gets a manifest from the built-in copy, the cache or the server, in that order.
  std::shared_ptr<const ManifestOperation> PrefetchManifest(const std::string& version,
                                                            double timeoutSeconds);
  // The same, and makes it active. After a failure the old one still is.
  std::shared_ptr<const ManifestOperation> LoadManifest(const std::string& version, double timeoutSeconds);

  // For those bundles of a manifest of this package, and all they depend on, that are not on the device.
  std::unique_ptr<Downloader> CreateDownloader(const Manifest& manifest, std::span<const int> bundles,
                                               DownloadLimits limits) const;

  std::shared_ptr<const Operation> ClearCachedBundles();
  std::shared_ptr<const Operation> ClearCachedManifests();

 private:
  std::filesystem::path BuiltinFolder() const;
  std::filesystem::path CacheFolder(const char* kind) const;
  BundleStore& Store() const;
  FetchPlan PlanFetch(const std::string& file, double timeoutSeconds) const;

  Task<> Open(std::optional<RemoteOptions> remote);
  void CacheBuiltinManifest() const;
  Task<> FetchVersion(std::shared_ptr<VersionOperation> operation, double timeoutSeconds);
  Task<> FindManifest(std::shared_ptr<ManifestOperation> operation, std::string version,
                      double timeoutSeconds);
  Task<> Activate(std::shared_ptr<ManifestOperation> operation, std::string version, double timeoutSeconds);
  Task<> Clear(bool bundles);

  std::string name_;
  std::shared_ptr<BundleStore> store_;
  std::shared_ptr<Catalog> catalog_;
};

class PackageManager {
 public:
  static Package& GetOrCreate(const std::string& name);
  static Package* Find(const std::string& name);
  // Destroys every package. Their unfinished operations fail.
  static void Destroy();

  // Where the built-in copy of a package lies.
  static std::filesystem::path BuiltinFolder(std::string_view package);
  // One asset of a package's built-in copy, read from its bundle without opening the package: for a program
  // that needs a word of the content before any package is up. Nothing where the copy, its manifest or the
  // asset is missing or damaged, and then nothing is logged either.
  static std::optional<std::string> ReadBuiltin(std::string_view package, const std::string& address);
};

}  // namespace purlwick
