// A labelled contact sheet of sprites, for looking at art without running the game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace purlwick::pack {

struct PreviewOptions {
  std::filesystem::path output;
  std::vector<std::filesystem::path> sources;  // SVG files, or folders of them
  std::string match;                           // only sprites whose name contains this
  int max_side = 320;                          // larger sprites are scaled down to it
};

// Palettes come from the nearest palettes.json above each file. Returns how many sprites it drew.
int WritePreview(const PreviewOptions& options);

}  // namespace purlwick::pack
