// The win screen's rows in the two lists of a win (`puzzle/page/flow/win_steps.h`): what it learns of the
// result and pays out before anything is shown, and the interstitial before it opens. Boot ranks them.
#pragma once

#include "puzzle/page/flow/win_steps.h"

namespace purlwick {

struct SettlementResultSteps {
  static void CountForStreakTips(WonLevel& win);
  // The win screen chooses its praise by what the level held and how it was played.
  static void DescribeLevelToSettlement(WonLevel& win);
  static void PayRewards(WonLevel& win);
  static void ResetRewardBubble(WonLevel& win);

  // The level's interstitial, when it comes at the win; the page awaits it right before it opens what
  // follows.
  static Task<> ShowEndInterstitial(WinSettlementFacts facts);
};

}  // namespace purlwick
