// A level as a few lines of text, for the boards that are shaped by hand. docs/levels.md has the notation.
#pragma once

#include <map>
#include <string_view>

#include "puzzle/rules/level_config.h"

namespace purlwick::generator {

// By level number. A bomb gets a nominal countdown, to be set once there is a route.
// Throws std::invalid_argument, quoting the line.
std::map<int, MvpLevelConfig> ReadSketches(std::string_view text);

}  // namespace purlwick::generator
