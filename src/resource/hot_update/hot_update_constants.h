// The names and limits of the hot update, and the two checks made before and after a download.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/packages/downloader.h"
#include "engine/packages/remote.h"

namespace purlwick {

struct HotUpdateConstants {
  static constexpr int BootstrapSchemaVersion = 2;
  static constexpr const char* CdnLayoutVersion = "v1";
  static constexpr const char* ReleaseConfigFileName = "resource_release.json";
  static constexpr const char* RuntimeStateDirectoryName = "HotUpdate";
  static constexpr const char* RuntimeStateFileName = "hot_update_state.json";
  static constexpr const char* AppPackageName = "AppPackage";
  static constexpr const char* SharedPackageName = "SharedPackage";
  static constexpr const char* BuiltinTag = "Builtin";
  static constexpr const char* RemoteAutoTag = "RemoteAuto";
  static constexpr const char* RemoteOnDemandTag = "RemoteOnDemand";
  static constexpr int DownloadMaximumConcurrency = 4;
  static constexpr int BackgroundDownloadConcurrency = 3;
  static constexpr int InteractiveDownloadConcurrency = 1;
  static constexpr int DownloaderBundleConcurrency = 1;
  static constexpr int DownloadMaximumAttempts = 10;
  static constexpr int DownloadRetryCount = DownloadMaximumAttempts - 1;
  static constexpr int CompareFileMaximumAttempts = 10;
  static constexpr int BundleDownloadWatchdogTimeoutSeconds = 20;
  static constexpr int DownloadRetryMaximumDelaySeconds = 300;
  static constexpr std::int64_t DownloadResumeMinimumSizeBytes = 1 << 20;
  static constexpr int ManifestTimeoutSeconds = 60;
  static constexpr int LoadingManifestWaitSeconds = 15;
  static constexpr int BuiltinSafetyDownloadTimeoutSeconds = 15;
  static constexpr std::int64_t MinimumDiskReserveBytes = 50 << 20;
  static constexpr DownloadLimits DownloaderLimits{DownloaderBundleConcurrency, DownloadRetryCount};

  // The download and a margin. Throws std::out_of_range for a negative size.
  static std::int64_t CalculateRequiredFreeBytes(std::int64_t downloadBytes);
};

struct HotUpdateDiskSpace {
  // Nothing when the device does not say; the caller then downloads unchecked.
  static std::optional<std::int64_t> TryGetAvailableBytes();
};

class HotUpdateDownloadRetryPolicy : public DownloadRetryPolicy {
 public:
  double CalculateRetryDelay(int retryCount, double previousDelay) const override;
};

}  // namespace purlwick
