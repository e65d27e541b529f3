// Gives a part of a draft its shape and its place.
#pragma once

#include "generator/draft.h"

namespace purlwick::generator {

// Among the free places it favours those beside parts of the same kind, so that cats gather into bands and
// pieces into ranks. False, leaving the part without cells, when it finds none.
bool Place(Draft& draft, int part, Dice& dice);

}  // namespace purlwick::generator
