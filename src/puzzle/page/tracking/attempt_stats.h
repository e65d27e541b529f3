// The figures of one attempt. Most are saved with the board in play, so that a continued attempt carries on
// from them.
#pragma once

#include "puzzle/page/tracking/level_clock.h"
#include "puzzle/page/tracking/trackers.h"

namespace purlwick {

struct AttemptStats {
  // `progress` is how far the saved board had got.
  static AttemptStats Restore(const LevelData& record, double progress);
  void Store(LevelData& record) const;

  bool UsedBoardBooster() const { return magnets_used > 0 || claws_used > 0 || shrinkers_used > 0; }

  LevelClock clock;
  PurlwickGameProgressTracker milestones;
  PurlwickGameStuckTracker stuck;

  // A move is a drag that changed cells; a wrong one ate nothing.
  int moves = 0;
  int wrong_moves = 0;
  int praise = 0;
  int magnets_used = 0;
  int claws_used = 0;
  int shrinkers_used = 0;
  int lights_used = 0;
  // For progress reports: opened lock regions count too, and a restart does not reset it.
  int progress_boosters = 0;
  bool pinata_collected = false;

  // Not saved.
  int wrong_moves_in_a_row = 0;
  int initial_cats = 0;
  int rescued_cats = 0;
  bool has_pinata = false;
};

}  // namespace purlwick
