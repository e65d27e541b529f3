/*
 * Looks up the clip name and looping of each state in a table indexed by the enum's value.
 */
#include "puzzle/view/elements/cat_clips.h"

#include <iterator>

namespace purlwick {

CatSpinAnimationDefinition DefinitionOf(CatSpinAnimationState state) {
  // clang-format off
  static constexpr CatSpinAnimationDefinition kDefinitions[] = {
      {"idle01", true}, {"idle02"}, {"idle03"}, {"idle04", true}, {"idle05"}, {"idle06"}, {"idle07"}, {"idle08"},
      {"idle09"}, {"idle010", true}, {"idle011"}, {"idle012", true},
      {"idle01_ys", true}, {"idle03_ys"}, {"idle04_ys", true}, {"idle05_ys"}, {"idle06_ys"}, {"idle08_ys"},
      {"walk01"}, {"walk01_ys"},
      {"jump01"}, {"jump01_ys"}, {"jump02"}, {"jump03"}, {"jump04"}, {"jump05"}, {"jump06"}, {"jump02_ys"},
      {"gun01"}, {"gun02"}, {"gun01_ys"}, {"gun02_ys"},
      {"xiaoshi_jiu_ys"}, {"xiaoshi_new_ys"},
  };
  // clang-format on
  static_assert(std::size(kDefinitions) == static_cast<size_t>(CatSpinAnimationState::DestoryYs2) + 1);
  // The table must keep the order of the enum, since the assertion checks only the count: Idle10
  // has the value 9 and gets the tenth entry, idle010, which loops.
  return kDefinitions[static_cast<size_t>(state)];
}

}  // namespace purlwick
