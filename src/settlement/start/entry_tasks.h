// The rows that the introductions and the start tips keep in a level's entry
// (`puzzle/page/flow/level_entry.h`). Boot ranks them: the introductions first, since the start tips give way
// to them.
#pragma once

#include "puzzle/page/flow/level_entry.h"

namespace purlwick {

struct SettlementEntryTasks {
  static void QueueBoosterIntroduction(LevelEntryFacts& entry);
  static void QueueObstacleIntroduction(LevelEntryFacts& entry);
  // Main-line levels only.
  static void QueueStartTips(LevelEntryFacts& entry);
  // Off the main line only.
  static void QueueStreakTips(LevelEntryFacts& entry);
  static void ReleaseStartTips();
};

}  // namespace purlwick
