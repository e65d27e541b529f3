// The release configuration that purlwick-pack writes into the built-in App package: which build
// this is, which content it carries, and where its server is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/record.h"
#include "resource/hot_update/hot_update_constants.h"
#include "resource/hot_update/hot_update_state.h"

namespace purlwick {

struct HotUpdateReleaseConfig {
  int schemaVersion = HotUpdateConstants::BootstrapSchemaVersion;
  bool remoteEnabled = false;
  bool cleanBuild = false;
  // Messages tell these apart when absent and when empty.
  std::optional<std::string> appVersion;
  std::optional<std::string> environment;
  std::optional<std::string> platform;
  std::optional<std::string> fileNameStyle;
  std::string primaryCdnBaseUrl;
  std::string fallbackCdnBaseUrl;
  std::string appBuiltinPackageVersion;
  std::string sharedBuiltinPackageVersion;
  std::string builtAtUtc;
  PURLWICK_FIELDS(HotUpdateReleaseConfig, schemaVersion, remoteEnabled, cleanBuild, appVersion, environment,
                  platform, fileNameStyle, primaryCdnBaseUrl, fallbackCdnBaseUrl, appBuiltinPackageVersion,
                  sharedBuiltinPackageVersion, builtAtUtc)

  static bool IsValidCdnBaseUrl(std::string_view url);

  // The first problem found; empty when there is none.
  std::string Validate() const;

  const std::string& GetBuiltinPackageVersion(HotUpdatePackageKind kind) const {
    return kind == HotUpdatePackageKind::Shared ? sharedBuiltinPackageVersion : appBuiltinPackageVersion;
  }

  // Each app version has App content of its own; all share one Shared content.
  std::string BuildPackageRoot(std::string_view baseUrl, HotUpdatePackageKind kind) const;
  std::string BuildPrimaryRoot(HotUpdatePackageKind kind) const {
    return BuildPackageRoot(primaryCdnBaseUrl, kind);
  }
  std::string BuildFallbackRoot(HotUpdatePackageKind kind) const {
    return BuildPackageRoot(fallbackCdnBaseUrl, kind);
  }
};

struct HotUpdateReleaseConfigLoadResult {
  std::optional<HotUpdateReleaseConfig> Config;
  std::string Error;

  bool Succeeded() const { return Config.has_value(); }
};

class HotUpdateReleaseConfigLoader {
 public:
  static std::filesystem::path GetBuiltinConfigPath();
  // Also refuses a configuration that was written for another app version.
  static HotUpdateReleaseConfigLoadResult Load();
  static HotUpdateReleaseConfigLoadResult Parse(std::string_view json);
};

}  // namespace purlwick
