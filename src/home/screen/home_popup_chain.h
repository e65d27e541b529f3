// The popups that greet the player on home. Home does not decide which are due: it asks each feature, in a
// fixed order, to queue its own task, and the popup queue shows them by priority. A feature joins the chain
// by adding its step to the list in the source.
#pragma once

namespace purlwick {

class HomeUIView;

struct HomePopupChain {
  // Every step, in order.
  static void EnqueueHomeActivityGuideTasks(HomeUIView& home);
  // The level-hint bubble alone, as after a day change while home is busy.
  static void EnqueueLevelHint(HomeUIView& home);
};

}  // namespace purlwick
