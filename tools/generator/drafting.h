// Chance's two jobs: a first draft that follows a recipe, and a small change to a draft.
#pragma once

#include "generator/curriculum.h"
#include "generator/draft.h"

namespace purlwick::generator {

// It has the recipe's elements, bombs apart, and is seldom winnable. Nothing when they did not fit.
std::optional<Draft> FirstDraft(const Recipe& recipe, const Outline& outline, Dice& dice);

// Nothing when the change did not fit.
std::optional<Draft> Varied(Draft draft, Dice& dice);

}  // namespace purlwick::generator
