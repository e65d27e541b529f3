// The rows that the introductions and the start tips keep in a level's entry
// (`puzzle/page/flow/level_entry.h`). Boot ranks them: the introductions and the other guides before the
// start tips, which give way to them.
#pragma once

#include "puzzle/page/flow/level_entry.h"

namespace purlwick {

struct SettlementEntryTasks {
  // The introductions still open from the level before.
  static void CloseIntroductions(LevelEntryFacts& entry);
  static void QueueBoosterIntroduction(LevelEntryFacts& entry);
  static void QueueObstacleIntroduction(LevelEntryFacts& entry);
  // Main-line levels only. Marked as blocked for the level instead when an earlier row queued an
  // introduction or has a guide due.
  static void QueueStartTips(LevelEntryFacts& entry);
  // Off the main line only.
  static void QueueStreakTips(LevelEntryFacts& entry);
  static void ReleaseStartTips();
};

}  // namespace purlwick
