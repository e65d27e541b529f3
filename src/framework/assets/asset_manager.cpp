#include "framework/assets/asset_manager.h"

#include "base/debug_utility.h"

namespace purlwick {
namespace {

constexpr char kCaller[] = "AssetManager";

}  // namespace

void AssetManager::Submit(Request request) {
  if (!AssetUtility::StaysInContent(request.path)) {
    DebugUtility::LogError(kCaller, "Asset path leaves the content root: " + request.path);
    return request.done(nullptr);
  }
  loader_(std::move(request));
}

void AssetManager::OnRelease() {}

void AssetsUtil::ReportMissingPath(std::string_view type) {
  DebugUtility::LogError(Format("LoadAsset (empty assetPath) with type {0} failed!", type));
}

}  // namespace purlwick
