// The commands of purlwick-levels, and what they share. A command throws on bad input: main prints the
// message and exits with status 2.
#pragma once

#include <string>

#include "puzzle/rules/level_config.h"

namespace purlwick::levels_tool {

// A file's contents, or all of standard input for "-".
std::string ReadInput(const std::string& path);
MvpLevelConfig ReadLevel(const std::string& path);

void Replay(const std::string& level_path, const std::string& route_path);

}  // namespace purlwick::levels_tool
