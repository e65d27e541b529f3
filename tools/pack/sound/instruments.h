// The two ways in which a part's notes become samples: dry, in mono, at no particular level.
#pragma once

#include "sound/score.h"
#include "sound/signal.h"

namespace purlwick::pack {

Samples PlayRecipe(const Part& part);

// Throws ContentError when the General MIDI bank is not installed.
Samples PlayFromBank(const Part& part);
// Changes when another bank or sampler is installed.
std::string BankVersion();

}  // namespace purlwick::pack
