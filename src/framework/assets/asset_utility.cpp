/*
 * Builds content paths by joining the root, a folder and a name, and checks paths by their text
 * alone.
 */
#include "framework/assets/asset_utility.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"

namespace purlwick {

std::string AssetUtility::GetAssetNoSuffix(std::string_view folder, std::string_view name) {
  return Format("{0}{1}/{2}", kRoot, folder, name);
}

std::string AssetUtility::GetUITemplateAsset(std::string_view folder, std::string_view name) {
  return GetAssetNoSuffix(folder, name) + ".template";
}

std::string AssetUtility::GetAudioAsset(std::string_view file) { return GetAssetNoSuffix("Audio", file); }

bool AssetUtility::StaysInContent(std::string_view path) {
  // Backslashes are turned first, so "a\..\b" splits like "a/../b" and is refused for its ".."
  // segment; "a..b" is one segment and passes.
  std::string address = Replace(Trim(path), "\\", "/");
  if (address.starts_with(kRoot)) address.erase(0, kRoot.size());
  return !address.starts_with('/') && std::ranges::count(Split(address, '/'), "..") == 0;
}

}  // namespace purlwick
