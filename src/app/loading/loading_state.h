// What the loading page leaves for the rest of the run: its root, for the consent views that are nodes of it,
// and the day's quote recorded in the stored settings but not yet written. It goes with the game.
#pragma once

#include "engine/scene/node.h"

namespace purlwick {

struct LoadingState {
  Ref<Node> page;
  bool quote_unsaved = false;

  static LoadingState& Current();
};

}  // namespace purlwick
