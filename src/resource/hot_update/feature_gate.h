// Says whether a downloadable feature may open, and fetches what it lacks. HotUpdateRuntime owns it.
#pragma once

#include "base/task.h"
#include "resource/hot_update/prepare_results.h"

namespace purlwick {

class HotUpdateDownloadCoordinator;
struct HotUpdateFeatureProfile;
struct ResourceHotUpdateProfile;

class HotUpdateFeatureGate {
 public:
  // Without a profile no feature opens.
  HotUpdateFeatureGate(const ResourceHotUpdateProfile* profile, HotUpdateDownloadCoordinator& coordinator,
                       const HotUpdateState& state)
      : profile_(profile), coordinator_(coordinator), state_(state) {}

  // Both go by the business snapshot, not by what has arrived since.
  bool CanOpen(std::string_view featureId) const;
  bool AreRequiredResourcesReady(const HotUpdateFeatureProfile& feature) const;

  // One resource at a time, up to the first that fails.
  Task<HotUpdateFeaturePrepareResult> PrepareFeatureAsync(std::string featureId,
                                                          HotUpdateDownloadPriority priority);

  // Logs and makes a failure that no resource is to blame for.
  static HotUpdateFeaturePrepareResult Refuse(const std::string& featureId, std::string error);

 private:
  const ResourceHotUpdateProfile* profile_;
  HotUpdateDownloadCoordinator& coordinator_;
  const HotUpdateState& state_;
};

}  // namespace purlwick
