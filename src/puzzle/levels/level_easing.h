// Makes a level easier by taking out one goal piece, with its cats, that nothing else depends on.
#pragma once

#include "puzzle/rules/level_config.h"

namespace purlwick {

// Looks for a piece of `wanted_area` cells, then for nearby sizes. Answers the area of the piece that
// it removed, or 0 having changed nothing.
int EaseLevel(MvpLevelConfig& config, int wanted_area);

}  // namespace purlwick
