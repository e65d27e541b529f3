/*
 * Reads input whole and turns a file that cannot be read into an exception, which main reports as
 * bad input.
 */
#include <iostream>
#include <iterator>

#include "base/files.h"
#include "commands.h"
#include "puzzle/rules/level_loader.h"

namespace purlwick::levels_tool {

std::string ReadInput(const std::string& path) {
  if (path == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
  std::optional<std::string> text = ReadFile(path);
  if (!text) throw std::runtime_error("Cannot read " + path);
  return *std::move(text);
}

// Goes through ReadInput, so "-" works for a level too.
MvpLevelConfig ReadLevel(const std::string& path) { return MvpLevelLoader::Load(ReadInput(path)); }

}  // namespace purlwick::levels_tool
