// Turns a recipe into a level: drafts one, then keeps the small changes that bring it closer to being
// winnable, as hard as the recipe asks, and tidy.
#pragma once

#include "generator/curriculum.h"

namespace purlwick::generator {

// The same recipe and seed always give the same level. Throws std::runtime_error when it finds none.
MvpLevelConfig Generate(const Recipe& recipe, int seed);

}  // namespace purlwick::generator
