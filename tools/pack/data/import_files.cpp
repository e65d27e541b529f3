// The content that is packed as it was written: shaders, tables and levels.
#include <charconv>

#include "importers.h"
#include "json_source.h"

namespace purlwick::pack {

void ImportShaders(Build& build) {
  build.ForEach(build.Files("shaders"), [&](const SourceFile& file) {
    PackedAsset shader{"Shaders/" + file.Stem(".frag") + ".frag", file.Read(), file.At()};
    // The search is for these exact characters, so "Shade ()" or "Shade(void)" counts as missing.
    if (shader.bytes.find("Shade()") == std::string::npos) {
      throw ContentError(file.At(), "a shader must define vec4 Shade()");
    }
    build.Add(std::move(shader));
  });
}

void ImportTables(Build& build) {
  build.ForEach(build.Files("tables"), [&](const SourceFile& file) {
    build.Add(ReadJsonAsset(file, "ConfigJsonData/" + file.Stem(".json") + ".json"));
  });
}

void ImportLevels(Build& build) {
  constexpr int kLevelsPerFolder = 100;
  build.ForEach(build.Files("levels"), [&](const SourceFile& file) {
    if (file.path.extension() == ".route") return;  // a solution, for the tests
    const std::string stem = file.path.stem().string();
    int id = 0;
    // When the stem does not begin with a number, id stays 0 and fails the check below. Trailing
    // characters are ignored here, but comparing the whole file name catches them: "12a.json" and
    // "012.json" both give 12, and neither is "12.json".
    std::from_chars(stem.data(), stem.data() + stem.size(), id);
    const std::string name = std::to_string(id) + ".json";
    if (id < 1 || file.path.filename() != name)
      throw ContentError(file.At(), "a level file is named <id>.json");
    // Folders are named after the last level they can hold: 1 to 100 go to "100", and 101 goes to
    // "200".
    const int folder = (id - 1) / kLevelsPerFolder * kLevelsPerFolder + kLevelsPerFolder;
    build.Add(ReadJsonAsset(file, "Purlwick/Levels/" + std::to_string(folder) + "/" + name));
  });
}

}  // namespace purlwick::pack
