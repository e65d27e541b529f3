// Where a package's files lie on the content server, and what it means when they are not there.
#pragma once

#include "engine/packages/remote.h"
#include "resource/hot_update/hot_update_state.h"

namespace purlwick {

struct HotUpdateReleaseConfig;

class HotUpdateRemoteService : public RemoteService {
 public:
  // Throws std::invalid_argument unless the configuration is valid and enables remote content.
  HotUpdateRemoteService(const HotUpdateReleaseConfig& config, HotUpdatePackageKind kind);

  // Throws std::invalid_argument for a blank name.
  std::vector<std::string> GetRemoteUrls(const std::string& fileName) const override;

 private:
  std::string primary_root_;
  std::string fallback_root_;
};

struct HotUpdateRemoteCatalogGate {
  static bool ContainsHttpCode(std::string_view error, int httpCode);
  // Whether the error only says that nothing is published. Object stores answer 403 for a missing file.
  static bool IsMissingRemoteCatalog(std::string_view error) {
    return ContainsHttpCode(error, 404) || ContainsHttpCode(error, 403);
  }
  static bool ShouldSkipRemoteDownload(bool hasRemoteCatalog, int totalDownloadCount) {
    return !hasRemoteCatalog && totalDownloadCount > 0;
  }
};

}  // namespace purlwick
