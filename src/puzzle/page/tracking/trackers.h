// Three small watchers of one attempt's progress, which is the share of its cats eaten, from 0 to 1. They
// know the level only through what they are told, and answer with what should be reported.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/level_data.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

// The milestones passed, and the order in which goal pieces filled.
class PurlwickGameProgressTracker {
 public:
  static constexpr int MilestonePercents[] = {25, 50, 75};

  // Milestones at or below `progress` count as reported. The order is a text from ContainerCompleteOrder.
  explicit PurlwickGameProgressTracker(double progress = 0, std::string_view restored_order = {});

  // The milestones reached for the first time, lowest first.
  std::vector<int> NotifyProgressUpdated(double progress);
  // 0 for none.
  int GetHighestAchievedMilestonePercent() const { return highest_; }

  void RecordContainerCompleted(int piece_id);
  // Piece ids joined by commas.
  std::string ContainerCompleteOrder() const;

 private:
  int highest_ = 0;
  std::vector<int> completed_;
};

enum class StuckAfter { Move, Booster, Win, Restart, Quit };

struct PurlwickGameStuckReport {
  double Progress = 0;
  int StuckTime = 0;
  int WrongMoves = 0;
  purlwick::StuckAfter StuckAfter = StuckAfter::Move;

  bool operator==(const PurlwickGameStuckReport&) const = default;
};

// Notices long stretches without a meal, and says how each ended. `now` is the level clock.
class PurlwickGameStuckTracker {
 public:
  static constexpr int StuckThresholdSeconds = 15;
  using Report = std::optional<PurlwickGameStuckReport>;

  explicit PurlwickGameStuckTracker(int last_elimination_seconds = 0, int level_wrong_moves = 0);

  void Tick(int now, double progress);
  void NotifyInvalidMove() { ++level_wrong_moves_; }
  // These two report only when they end a stuck period.
  Report NotifySuccessfulElimination(int now, MvpConsumeVisualSource source);
  Report NotifyBoosterUsed(int now) { return EndStuckPeriod(now, StuckAfter::Booster); }
  // These two report whether or not the player is stuck. A stuck period outlasts the background.
  PurlwickGameStuckReport NotifyLevelEnding(int now, double progress, StuckAfter after);
  PurlwickGameStuckReport NotifyAppBackground(int now, double progress) const;

  int LevelWrongMoves() const { return level_wrong_moves_; }
  int LastEliminationElapsedSeconds() const { return last_elimination_seconds_; }

 private:
  PurlwickGameStuckReport BuildReport(int now, double progress, StuckAfter after) const;
  Report EndStuckPeriod(int now, StuckAfter after);

  // Or the end of the last stuck period.
  int last_elimination_seconds_;
  int level_wrong_moves_;
  // The progress at which the player got stuck, while that lasts.
  std::optional<double> stuck_at_;
};

// Says when a level passes its middle, once.
class PurlwickHalfwayPromptController {
 public:
  static constexpr double ProgressThreshold = 0.5;

  PurlwickHalfwayPromptController(PurlwickHalfwayPromptState initial, double progress);

  // True when the prompt is due now.
  bool NotifyProgressChanged(double progress);
  PurlwickHalfwayPromptState State() const {
    return shown_ ? PurlwickHalfwayPromptState::Shown : PurlwickHalfwayPromptState::NotTriggered;
  }

 private:
  bool shown_;
  double previous_progress_;
};

}  // namespace purlwick
