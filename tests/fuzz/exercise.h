// What the fuzzers do with any description that a reader lets through.
#pragma once

#include "puzzle/rules/level_config.h"

namespace purlwick::test {

// Saves, reshapes, builds and plays the board. Aborts if a saved board does not read back the same.
void Exercise(const MvpLevelConfig& config);

}  // namespace purlwick::test
