// The game's one entry to downloadable content. The resource bootstrap initialises it; before that
// every question has a neutral answer and every request fails.
#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "resource/hot_update/prepare_results.h"

namespace purlwick {

class Package;
struct HotUpdateReleaseConfig;
struct ResourceHotUpdateProfile;

class HotUpdateRuntime {
 public:
  // The state must outlive the runtime. Without a profile, the build's own is used.
  static void Initialize(Package& appPackage, Ref<Package> sharedPackage,
                         const HotUpdateReleaseConfig& config, HotUpdateState& state,
                         const ResourceHotUpdateProfile* profile = nullptr);
  static void Shutdown();
  static bool IsReady();

  // Null before Initialize; the profile also when the build has none.
  static HotUpdateState* State();
  static const ResourceHotUpdateProfile* Profile();

  // The only moment at which a feature can become openable.
  static void RefreshBusinessStateSnapshot();
  static bool CanOpenFeature(std::string_view featureId);
  static HotUpdateTargetSnapshot GetBusinessTargetState(const HotUpdateTargetKey& target);

  // These start at once and go on whether or not the result is awaited.
  static CompletionSource<HotUpdateFeaturePrepareResult> PrepareFeatureAsync(
      std::string featureId, HotUpdateDownloadPriority priority = HotUpdateDownloadPriority::Interactive);
  static CompletionSource<HotUpdatePrepareResult> PrepareAddressAsync(HotUpdatePackageKind kind,
                                                                      std::string_view address,
                                                                      HotUpdateDownloadPriority priority);
  static CompletionSource<HotUpdatePrepareResult> PrepareTagAsync(HotUpdatePackageKind kind,
                                                                  std::string_view assetTag,
                                                                  HotUpdateDownloadPriority priority);

  static void SetRemoteCatalogAvailable(HotUpdatePackageKind kind, bool available);
  static bool HasRemoteCatalog(HotUpdatePackageKind kind);

  // Fetches the automatic content, once per active version and catalogue state.
  static void StartBackgroundPrefetch();
  static void StartBackgroundPrefetch(HotUpdatePackageKind kind);
  static std::vector<std::string> CollectBackgroundAssetTags(HotUpdatePackageKind kind);
  static bool AreRemoteAutoTargetsReady();

  static void PauseDownloads();
  static void ResumeDownloads();

  // Only in a debug environment: deletes every download and the last known good versions, and quits.
  static bool CanClearDownloadedContentForTesting();
  static void ClearDownloadedContentAndQuitForTesting();
};

}  // namespace purlwick
