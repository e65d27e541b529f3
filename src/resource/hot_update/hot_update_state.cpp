/*
 * Stores the latest snapshot of each package and target and signals listeners after the store, so
 * a listener that reads the state back sees the new value. A lookup that finds nothing gives a
 * default snapshot carrying the requested key, so callers need no separate missing case.
 */
#include "resource/hot_update/hot_update_state.h"

#include "base/format.h"
#include "base/strings.h"
#include "resource/hot_update/hot_update_constants.h"

namespace purlwick {

std::string PackageNameOf(HotUpdatePackageKind kind) {
  return kind == HotUpdatePackageKind::Shared ? HotUpdateConstants::SharedPackageName
                                              : HotUpdateConstants::AppPackageName;
}

HotUpdateTargetKey::HotUpdateTargetKey(HotUpdatePackageKind kind, HotUpdateTargetType type,
                                       std::string_view value)
    : PackageKind(kind), TargetType(type), Value(Trim(value)) {}

std::string HotUpdateTargetKey::ToString() const {
  return Format("{0}/{1}/{2}", PackageKind, TargetType, Value);
}

HotUpdatePackageSnapshot HotUpdateState::GetPackage(HotUpdatePackageKind kind) const {
  const auto found = packages_.find(kind);
  return found == packages_.end() ? HotUpdatePackageSnapshot{kind} : found->second;
}

void HotUpdateState::SetPackage(const HotUpdatePackageSnapshot& snapshot) {
  packages_[snapshot.PackageKind] = snapshot;
  PackageChanged.EmitGuarded(snapshot);
}

void HotUpdateState::SetTarget(const HotUpdateTargetSnapshot& snapshot) {
  const auto known = targets_.find(snapshot.Key);
  // This must be worked out before the store, which overwrites the status that known points to.
  // Going from 10 to 20 bytes while Downloading gives false; going from Downloading to Ready gives
  // true.
  const bool changed = known == targets_.end() || known->second.Status != snapshot.Status;
  targets_[snapshot.Key] = snapshot;
  if (changed) TargetChanged.EmitGuarded(snapshot);
}

HotUpdateTargetSnapshot HotUpdateState::Find(const Targets& targets, const HotUpdateTargetKey& key) {
  const auto found = targets.find(key);
  return found == targets.end() ? HotUpdateTargetSnapshot{key} : found->second;
}

}  // namespace purlwick
