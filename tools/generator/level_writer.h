// The level reader's opposite. One occupant a line, so that a changed level makes a readable difference.
#pragma once

#include <string>

#include "puzzle/rules/level_config.h"

namespace purlwick::generator {

// Crates must come last among the pieces, since the reader numbers them after the rest.
std::string WriteLevel(const MvpLevelConfig& level);

}  // namespace purlwick::generator
