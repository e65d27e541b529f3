/*
 * Checks each requested path and hands it to the installed loader or, without one, to the asset
 * service; a path that leaves the content root is logged and answered with null before either sees
 * it.
 */
#include "framework/assets/asset_manager.h"

#include "base/debug_utility.h"
#include "resource/asset_service_runtime.h"

namespace purlwick {
namespace {

constexpr char kCaller[] = "AssetManager";

}  // namespace

void AssetManager::Submit(Request request) {
  if (!AssetUtility::StaysInContent(request.path)) {
    DebugUtility::LogError(kCaller, "Asset path leaves the content root: " + request.path);
    return request.done(nullptr);
  }
  if (loader_) return loader_(std::move(request));
  AssetServiceRuntime::Load(*request.type, request.path, std::move(request.done),
                            {std::move(request.scope), request.priority, kCaller});
}

BuiltinCopy AssetManager::LoadShipped(const AssetType& type, std::string_view path) const {
  if (shipped_loader_) return shipped_loader_(type, path);
  // With only a request loader installed the result is an empty copy, so the asset service is not
  // asked.
  return loader_ ? BuiltinCopy{} : AssetServiceRuntime::LoadBuiltin(type, path);
}

void AssetManager::OnRelease() { AssetServiceRuntime::Shutdown(); }

void AssetsUtil::ReportMissingPath(std::string_view type) {
  DebugUtility::LogError(Format("LoadAsset (empty assetPath) with type {0} failed!", type));
}

}  // namespace purlwick
