// What the fuzzers do with any description that a reader lets through.
#pragma once

#include "puzzle/rules/level_config.h"

namespace purlwick::test {

// Saves, reshapes, builds and plays the board, and asks the solver about it. Aborts if a saved board does
// not read back the same, or if a route that the solver answers does not play on the rules engine.
void Exercise(const MvpLevelConfig& config);

}  // namespace purlwick::test
