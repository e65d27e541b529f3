// Which content is delivered how, and what each downloadable feature needs. It is written in
// content/hot_update_profile.json and ships beside the packages, so an update cannot change it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "resource/hot_update/hot_update_state.h"

namespace purlwick {

enum class HotUpdateDeliveryMode { Builtin, RemoteAuto, RemoteOnDemand };

struct HotUpdateResourceRule {
  std::string RuleName;
  HotUpdatePackageKind PackageKind{};
  HotUpdateDeliveryMode DeliveryMode{};
  std::string CollectPath;  // for the packer
  std::string AssetTag;
  std::vector<std::string> CriticalAssetAddresses;
  PURLWICK_FIELDS(HotUpdateResourceRule, RuleName, PackageKind, DeliveryMode, CollectPath, AssetTag,
                  CriticalAssetAddresses)
};

struct HotUpdateResourceReference {
  HotUpdatePackageKind PackageKind{};
  HotUpdateTargetType TargetType{};
  std::string Value;
  PURLWICK_FIELDS(HotUpdateResourceReference, PackageKind, TargetType, Value)

  HotUpdateTargetKey ToKey() const { return {PackageKind, TargetType, Value}; }
};

struct HotUpdateFeatureProfile {
  std::string FeatureId;
  std::vector<HotUpdateResourceReference> RequiredResources;
  PURLWICK_FIELDS(HotUpdateFeatureProfile, FeatureId, RequiredResources)
};

struct ResourceHotUpdateProfile {
  static constexpr const char* ResourcesPath = "ResourceHotUpdateProfile";

  // Nothing when the build has none, or a damaged one, which is logged.
  static std::optional<ResourceHotUpdateProfile> LoadDefault();

  const HotUpdateFeatureProfile* FindFeature(std::string_view featureId) const;

  // What downloads without being asked for, in order: by the priority configured for a rule's tag
  // or name, then by that tag or name.
  std::vector<HotUpdateTargetKey> BackgroundTargets(const std::map<std::string, int>& priorities) const;

  std::vector<HotUpdateResourceRule> ResourceRules;
  std::vector<HotUpdateFeatureProfile> Features;
  PURLWICK_FIELDS(ResourceHotUpdateProfile, ResourceRules, Features)
};

}  // namespace purlwick
