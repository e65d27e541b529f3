// Small crowded boards that hold every element, for playing the two rule sets against each other. They
// are not designed: some can be won and many cannot.
#pragma once

#include "base/random.h"
#include "puzzle/rules/level_config.h"

namespace purlwick::test {

MvpLevelConfig RandomBoard(Random& random, int width, int height, int piece_count);

}  // namespace purlwick::test
