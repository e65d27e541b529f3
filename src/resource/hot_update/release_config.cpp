/*
 * Reads the release configuration out of the built-in App package, checks it and derives from it
 * the server folder of each package. Load reads the text and passes it to Parse, which hands out a
 * configuration only once Validate has found no problem; Load then compares its app version with
 * the running one. A refusal comes back as text in the result with no Config. BuildPackageRoot
 * checks nothing itself and relies on a validated configuration.
 */
#include "resource/hot_update/release_config.h"

#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/packages/package.h"
#include "engine/storage/application.h"

namespace purlwick {
namespace {

constexpr const char* kFileNameStyle = "BundleName_HashName";

// Shows an absent value as <null> and an empty one as nothing, so that a message tells which it
// was.
std::string Quoted(const std::optional<std::string>& value) { return value.value_or("<null>"); }

HotUpdateReleaseConfigLoadResult Failure(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

bool HotUpdateReleaseConfig::IsValidCdnBaseUrl(std::string_view url) {
  const std::string text = ToLower(Trim(url));
  if (!text.starts_with("http://") && !text.starts_with("https://")) return false;
  // File paths are appended to the base, and after a query or fragment they would no longer be
  // part of the path.
  if (text.find_first_of("?#") != std::string::npos) return false;
  std::string_view host = std::string_view(text).substr(text.find("//") + 2);
  host = host.substr(0, host.find('/'));
  // Drops user information: user@host:80 becomes host:80. Without an @, find gives npos, and npos
  // + 1 wraps to 0, so nothing is removed.
  host.remove_prefix(host.find('@') + 1);
  // A leading colon means a port without a host.
  return !host.empty() && !host.starts_with(':') && !Contains(host, " ");
}

std::string HotUpdateReleaseConfig::Validate() const {
  if (schemaVersion != HotUpdateConstants::BootstrapSchemaVersion) {
    return Format("资源启动配置 schemaVersion 必须为 {0}，当前为 {1}。",
                  HotUpdateConstants::BootstrapSchemaVersion, schemaVersion);
  }
  // An absent version is checked as an empty one. The value becomes a folder of the App root in
  // BuildPackageRoot.
  if (!IsSafePathSegment(appVersion.value_or("")))
    return "资源启动配置 appVersion 非法：" + Quoted(appVersion) + "。";
  // An absent optional equals no string, so a missing environment is refused here too.
  if (environment != "debug" && environment != "release") {
    return "资源启动配置 environment 只允许 debug 或 release，当前为：" + Quoted(environment) + "。";
  }
  if (!IsSafePathSegment(platform.value_or("")))
    return "资源启动配置 platform 非法：" + Quoted(platform) + "。";
  if (IsBlank(appBuiltinPackageVersion) || IsBlank(sharedBuiltinPackageVersion)) {
    return "资源启动配置缺少 AppPackage 或 SharedPackage 的内置版本。";
  }
  if (!IsSafePathSegment(appBuiltinPackageVersion) || !IsSafePathSegment(sharedBuiltinPackageVersion)) {
    return "AppPackage 或 SharedPackage 的内置 PackageVersion 非法。";
  }
  if (fileNameStyle != kFileNameStyle) {
    return Format("资源文件命名必须为 {0}，当前为 {1}。", kFileNameStyle, Quoted(fileNameStyle));
  }
  if (remoteEnabled && IsBlank(primaryCdnBaseUrl)) return "远端资源已启用，但 primaryCdnBaseUrl 为空。";
  if (remoteEnabled && !IsValidCdnBaseUrl(primaryCdnBaseUrl)) {
    return "primaryCdnBaseUrl 必须是 http/https 绝对地址：" + primaryCdnBaseUrl;
  }
  // The fallback may be blank, but one that is given must be well formed even while remote content
  // is disabled.
  if (!IsBlank(fallbackCdnBaseUrl) && !IsValidCdnBaseUrl(fallbackCdnBaseUrl)) {
    return "fallbackCdnBaseUrl 必须是 http/https 绝对地址：" + fallbackCdnBaseUrl;
  }
  return "";
}

std::string HotUpdateReleaseConfig::BuildPackageRoot(std::string_view baseUrl,
                                                     HotUpdatePackageKind kind) const {
  baseUrl = Trim(baseUrl);
  // An empty root tells HotUpdateRemoteService that there is no such server.
  if (baseUrl.empty()) return "";
  while (baseUrl.ends_with('/')) baseUrl.remove_suffix(1);
  const std::string root =
      Format("{0}/{1}/{2}", baseUrl, HotUpdateConstants::CdnLayoutVersion, PackageNameOf(kind));
  // With base b/ and app version 1.2, App ends in its package name and then 1.2, while Shared ends
  // at its package name.
  return kind == HotUpdatePackageKind::Shared ? root : root + "/" + appVersion.value_or("");
}

std::filesystem::path HotUpdateReleaseConfigLoader::GetBuiltinConfigPath() {
  return PackageManager::BuiltinFolder(HotUpdateConstants::AppPackageName) /
         HotUpdateConstants::ReleaseConfigFileName;
}

HotUpdateReleaseConfigLoadResult HotUpdateReleaseConfigLoader::Load() {
  const std::string path = GetBuiltinConfigPath().string();
  try {
    const auto text = ReadFile(path);
    if (!text)
      return Failure("读取包内资源启动配置失败：path=" + path + ", error=the file is missing or unreadable");
    auto result = Parse(*text);
    // Only a successful result has a Config to look into, so Succeeded must be tested first.
    if (result.Succeeded() && result.Config->appVersion != Application::Version()) {
      return Failure(Format("资源启动配置 appVersion={0} 与当前 AppVersion={1} 不一致。",
                            result.Config->appVersion, Application::Version()));
    }
    return result;
  } catch (const std::exception& error) {
    return Failure("读取包内资源启动配置异常：path=" + path + ", error=" + error.what());
  }
}

HotUpdateReleaseConfigLoadResult HotUpdateReleaseConfigLoader::Parse(std::string_view json) {
  if (IsBlank(json)) return Failure("包内资源启动配置为空。");
  try {
    const Json object = Json::Parse(json);
    if (!object.IsObject()) return Failure("资源启动配置无法解析。");
    auto config = FromJson<HotUpdateReleaseConfig>(object);
    if (std::string error = config.Validate(); !error.empty()) return Failure(std::move(error));
    return {std::move(config)};
  } catch (const JsonError& error) {
    // Only JSON errors become a result here; Load catches other standard exceptions for its own
    // callers.
    return Failure(std::string("资源启动配置 JSON 无法解析：") + error.what());
  }
}

}  // namespace purlwick
