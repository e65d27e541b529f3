/*
 * Turns a file name into the addresses to try, primary server first, and finds HTTP codes in error
 * texts.
 */
#include "resource/hot_update/remote_service.h"

#include "base/format.h"
#include "base/strings.h"
#include "resource/hot_update/release_config.h"

namespace purlwick {

HotUpdateRemoteService::HotUpdateRemoteService(const HotUpdateReleaseConfig& config,
                                               HotUpdatePackageKind kind)
    : primary_root_(config.BuildPrimaryRoot(kind)), fallback_root_(config.BuildFallbackRoot(kind)) {
  // The roots are already built by now, which works because an absent app version reads as empty
  // there.
  if (const std::string error = config.Validate(); !error.empty()) throw std::invalid_argument(error);
  if (!config.remoteEnabled) throw std::invalid_argument("远端资源未启用，不能创建 CDN 地址服务。");
}

std::vector<std::string> HotUpdateRemoteService::GetRemoteUrls(const std::string& fileName) const {
  if (IsBlank(fileName)) throw std::invalid_argument("远端文件名不能为空。");
  // Leaves exactly one slash at the join: //a/b becomes /a/b. For a name of slashes alone, min
  // turns npos into the size, giving /.
  const std::string path = "/" + fileName.substr(std::min(fileName.find_first_not_of('/'), fileName.size()));
  // A fallback equal to the primary would only repeat the same request.
  if (fallback_root_.empty() || EqualsIgnoreCase(fallback_root_, primary_root_))
    return {primary_root_ + path};
  return {primary_root_ + path, fallback_root_ + path};
}

// The text is lowered first, so HttpCode=404 matches too.
bool HotUpdateRemoteCatalogGate::ContainsHttpCode(std::string_view error, int httpCode) {
  return Contains(ToLower(error), Format("httpcode={0}", httpCode));
}

}  // namespace purlwick
