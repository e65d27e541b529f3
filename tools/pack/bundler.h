// Sorts a build's assets into the App and Shared packages by the rules of the hot-update profile,
// one bundle per folder.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "build.h"
#include "engine/packages/manifest.h"

namespace purlwick::pack {

inline constexpr const char* kProfileFile = "hot_update_profile.json";
inline constexpr const char* kBuiltinTag = "Builtin";

struct Package {
  Manifest manifest;                 // its version is a hash of the content
  std::vector<std::string> bundles;  // the bytes of each bundle of the manifest
};

// App, then Shared. Reports to the build a reference from one package into the other, and a
// feature or critical address of the profile that nothing backs.
std::array<Package, 2> MakePackages(Build& build);

}  // namespace purlwick::pack
