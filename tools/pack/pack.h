// The whole job: from the content folder to the game's built-in content and a server's files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace purlwick::pack {

struct PackOptions {
  std::filesystem::path content;
  std::filesystem::path cache;
  std::filesystem::path output;   // the game's built-in content; empty for none
  std::filesystem::path publish;  // the root of a content server; empty for none
  std::filesystem::path release;  // stands in for the content's release.json when set
  std::string app_version;
};

struct PackResult {
  std::vector<std::string> errors;  // with any, nothing was written
  std::string summary;
};

PackResult Pack(const PackOptions& options);

}  // namespace purlwick::pack
