// What is known in this run about each package and each download target. Feature checks read a
// frozen copy of the targets, the business snapshot, so that features open only at chosen moments.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>

#include "base/signal.h"

namespace purlwick {

enum class HotUpdatePackageKind { App, Shared };
enum class HotUpdateTargetType { Address, AssetTag };
enum class HotUpdateAvailability { NotInitialized, Ready, Degraded, Failed };
enum class HotUpdateVersionSource { None, Remote, LastKnownGood, Builtin, EditorSimulation };
enum class HotUpdateTargetStatus { NotStarted, Queued, Downloading, Ready, Failed, Disabled };

// "AppPackage" or "SharedPackage".
std::string PackageNameOf(HotUpdatePackageKind kind);

// One asset, or every asset with a tag.
struct HotUpdateTargetKey {
  HotUpdateTargetKey() = default;
  // Trims the value.
  HotUpdateTargetKey(HotUpdatePackageKind kind, HotUpdateTargetType type, std::string_view value);

  std::string ToString() const;
  auto operator<=>(const HotUpdateTargetKey&) const = default;

  HotUpdatePackageKind PackageKind{};
  HotUpdateTargetType TargetType{};
  std::string Value;
};

struct HotUpdateTargetSnapshot {
  HotUpdateTargetKey Key;
  HotUpdateTargetStatus Status = HotUpdateTargetStatus::NotStarted;
  std::int64_t TotalBytes = 0;
  std::int64_t DownloadedBytes = 0;
  int TotalFiles = 0;
  int DownloadedFiles = 0;
  std::string Error;
};

struct HotUpdatePackageSnapshot {
  HotUpdatePackageKind PackageKind{};
  std::string BuiltinVersion;
  std::string ActiveVersion;
  HotUpdateVersionSource VersionSource = HotUpdateVersionSource::None;
  HotUpdateAvailability Availability = HotUpdateAvailability::NotInitialized;
  std::string Error;

  bool IsUsable() const {
    return Availability == HotUpdateAvailability::Ready || Availability == HotUpdateAvailability::Degraded;
  }
  bool HasActiveManifest() const { return IsUsable() && !ActiveVersion.empty(); }
};

class HotUpdateState {
 public:
  HotUpdatePackageSnapshot GetPackage(HotUpdatePackageKind kind) const;
  void SetPackage(const HotUpdatePackageSnapshot& snapshot);

  HotUpdateTargetSnapshot GetTarget(const HotUpdateTargetKey& key) const { return Find(targets_, key); }
  void SetTarget(const HotUpdateTargetSnapshot& snapshot);

  void CaptureBusinessSnapshot() { business_targets_ = targets_; }
  HotUpdateTargetSnapshot GetBusinessTarget(const HotUpdateTargetKey& key) const {
    return Find(business_targets_, key);
  }
  bool IsBusinessTargetReady(const HotUpdateTargetKey& key) const {
    return GetBusinessTarget(key).Status == HotUpdateTargetStatus::Ready;
  }

  Signal<const HotUpdatePackageSnapshot&> PackageChanged;
  // For a new target or a new status; progress within a status is stored silently.
  Signal<const HotUpdateTargetSnapshot&> TargetChanged;

 private:
  using Targets = std::map<HotUpdateTargetKey, HotUpdateTargetSnapshot>;
  static HotUpdateTargetSnapshot Find(const Targets& targets, const HotUpdateTargetKey& key);

  std::map<HotUpdatePackageKind, HotUpdatePackageSnapshot> packages_;
  Targets targets_;
  Targets business_targets_;
};

}  // namespace purlwick
