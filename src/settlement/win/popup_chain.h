// What the features show over a win screen. A feature joins by adding its step to one of the lists in
// popup_chain.cpp. The steps only queue tasks; the queue runs those by priority.
#pragma once

namespace purlwick {

class WinScreen;

struct SettlementPopupChain {
  // The rating popup, if this is the level for it.
  static void QueueRating();
  // Those that the level button waits for.
  static void QueuePopups(WinScreen& screen);
  // Those that play beside the level button.
  static void QueueTips(WinScreen& screen);
  // Tasks are queued or running, or a popup that holds the level button back is open.
  static bool IsBusy();
};

}  // namespace purlwick
