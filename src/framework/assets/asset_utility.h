// Where things lie in the content packages.
#pragma once

#include <string>
#include <string_view>

namespace purlwick {

class AssetUtility {
 public:
  static constexpr std::string_view kRoot = "Assets/BundleData/";

  // The name carries its own extension.
  static std::string GetAssetNoSuffix(std::string_view folder, std::string_view name);
  static std::string GetUITemplateAsset(std::string_view folder, std::string_view name);
  static std::string GetAudioAsset(std::string_view file);

  // False for a path, with or without the root, that is absolute or steps up a folder. Some names come
  // from downloaded tables.
  static bool StaysInContent(std::string_view path);
};

}  // namespace purlwick
