// Runs the lists of `win_screen_rows.h` over a win screen.
#pragma once

#include "base/task.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick {

class WinScreen;

struct SettlementPopupChain {
  static void FillOpened(WinScreen& screen);
  // Ends when the last presentation has called back and the popup queue is at rest, or at once when the
  // screen has gone.
  static Task<> RunBeforeSettlement(Ref<WinScreen> screen);
  static void Prepare(WinScreen& screen);
  static void QueueOnResult(WinScreen& screen);
  // The rows of both pages, and on the alternative page its own too.
  static void QueuePopups(WinScreen& screen, bool alternative_page);
  static void QueueTips(WinScreen& screen);
  // Starts what leaves with the screen; answers the seconds the longest needs.
  static float StartLeaving(WinScreen& screen);
  // Tasks are queued or running, or a panel that holds the level button back is open or still loading.
  static bool IsBusy();
};

}  // namespace purlwick
