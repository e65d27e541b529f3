// The difficulty curve, measured.
#pragma once

#include <map>
#include <string>

#include "puzzle/rules/level_config.h"

namespace purlwick::generator {

// CSV, a line a level. Scores and tiers rank the given levels against one another.
std::string MeasureLevels(const std::map<int, MvpLevelConfig>& levels);

}  // namespace purlwick::generator
