// The popups that greet the player on home. Home does not decide which are due: it asks each row of
// `HomeRows::popups`, in order, to queue its own task, and the popup queue shows them by priority.
#pragma once

#include "home/screen/home_rows.h"

namespace purlwick {

struct HomePopupChain {
  // Every row, in order.
  static void EnqueueHomeActivityGuideTasks(const HomeFacts& home);
  // The level-hint bubble alone, as after a day change while home is busy. It is also a row of the chain.
  static void EnqueueLevelHint(const HomeFacts& home);
};

}  // namespace purlwick
