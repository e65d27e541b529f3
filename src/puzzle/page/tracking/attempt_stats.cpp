/*
 * Moves the figures of an attempt into the level record and builds them back from it. Plain
 * counters go through one table that both directions walk, so a counter listed there is saved and
 * restored alike. The clock, the two trackers and the pinata flag are copied by hand, and a change
 * to one function needs its match in the other.
 */
#include "puzzle/page/tracking/attempt_stats.h"

namespace purlwick {
namespace {

constexpr std::pair<int AttemptStats::*, int LevelData::*> kSavedCounters[] = {
    {&AttemptStats::moves, &LevelData::PurlwickSavedProgressMovesCount},
    {&AttemptStats::wrong_moves, &LevelData::PurlwickSavedProgressWrongMovesCount},
    {&AttemptStats::praise, &LevelData::PurlwickSavedProgressPraiseCount},
    {&AttemptStats::magnets_used, &LevelData::PurlwickSavedProgressUseMagnetCount},
    {&AttemptStats::claws_used, &LevelData::PurlwickSavedProgressUseClawCount},
    {&AttemptStats::shrinkers_used, &LevelData::PurlwickSavedProgressUseShrinkerCount},
    {&AttemptStats::lights_used, &LevelData::PurlwickSavedProgressUseLightCount},
    {&AttemptStats::progress_boosters, &LevelData::PurlwickSavedProgressGameProgressBoosterCount},
};

}  // namespace

AttemptStats AttemptStats::Restore(const LevelData& record, double progress) {
  const int elapsed = std::max(record.PurlwickSavedProgressElapsedSeconds, 0);
  const int last_meal = record.PurlwickSavedProgressLastEliminationElapsedSeconds;
  AttemptStats stats;
  stats.clock = LevelClock(elapsed);
  // The progress marks milestones already passed as reported: a board saved at 0.6 next reports
  // 75.
  stats.milestones =
      PurlwickGameProgressTracker(progress, record.PurlwickSavedProgressContainerCompleteOrder);
  // Without a positive meal time the wait counts from the moment of saving. With 40 seconds
  // elapsed, the player is stuck at 55 and not at once.
  stats.stuck = PurlwickGameStuckTracker(last_meal > 0 ? last_meal : elapsed,
                                         record.PurlwickSavedProgressGameStuckWrongMovesCount);
  for (const auto& [counter, saved] : kSavedCounters) stats.*counter = std::max(record.*saved, 0);
  stats.pinata_collected = record.PurlwickSavedProgressPinataCollected;
  return stats;
}

void AttemptStats::Store(LevelData& record) const {
  // Seconds() already includes the time brought along by a continued attempt, so it replaces the
  // saved value and is not added to it.
  record.PurlwickSavedProgressElapsedSeconds = clock.Seconds();
  record.PurlwickSavedProgressContainerCompleteOrder = milestones.ContainerCompleteOrder();
  record.PurlwickSavedProgressLastEliminationElapsedSeconds = stuck.LastEliminationElapsedSeconds();
  record.PurlwickSavedProgressGameStuckWrongMovesCount = stuck.LevelWrongMoves();
  for (const auto& [counter, saved] : kSavedCounters) record.*saved = this->*counter;
  record.PurlwickSavedProgressPinataCollected = pinata_collected;
}

}  // namespace purlwick
