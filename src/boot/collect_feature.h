// The collect event joined to the rest of the game: its logic, the answers it needs from the level screen,
// the introductions and the level page, and its step of a win.
#pragma once

namespace purlwick {

struct CollectFeature {
  static void RegisterLogics();
  // Counting the won level's chips among the result steps.
  static void AddFlowRows();
};

}  // namespace purlwick
