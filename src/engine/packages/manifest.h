// What one version of a content package holds, and the names of its files. purlwick-pack writes
// manifests and the package manager reads them; docs/updates.md describes the format.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace purlwick {

// Holds one folder per package, under the streaming assets and under the persistent data folder.
inline constexpr std::string_view kPackagesFolder = "Packages";

std::string VersionFileName(std::string_view package);
std::string HashFileName(std::string_view package, std::string_view version);
std::string ManifestFileName(std::string_view package, std::string_view version);

// Whether the text can stand in a file name or a web address without changing where it leads.
bool IsSafePathSegment(std::string_view text);

// One file: its assets' bytes, end to end.
struct BundleInfo {
  std::string name;
  std::int64_t size = 0;
  std::string hash;
  std::vector<std::string> tags;  // of every asset in it
  std::vector<int> dependencies;  // the bundles its assets refer to

  std::string FileName() const { return name + "_" + hash + ".bundle"; }
};

struct AssetInfo {
  std::string address;
  int bundle = 0;
  std::int64_t offset = 0;
  std::int64_t size = 0;
};

class Manifest {
 public:
  // Throws std::runtime_error unless every name, index and range in the text is sound.
  static Manifest Parse(std::string_view text);
  std::string ToText() const;

  // Assets belong to the bundle added last.
  void AddBundle(BundleInfo bundle);
  void AddAsset(std::string address, std::int64_t size);

  std::span<const BundleInfo> Bundles() const { return bundles_; }
  std::span<const AssetInfo> Assets() const { return assets_; }
  const AssetInfo* Find(const std::string& address) const;

  std::vector<int> BundlesTagged(std::string_view tag) const;
  // The given bundles and all they depend on, directly or not, each once.
  std::vector<int> WithDependencies(std::span<const int> bundles) const;

  std::string package;
  std::string version;

 private:
  std::vector<BundleInfo> bundles_;
  std::vector<AssetInfo> assets_;
  std::unordered_map<std::string, std::size_t> by_address_;
};

}  // namespace purlwick
