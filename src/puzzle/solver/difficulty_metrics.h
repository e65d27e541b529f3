// For level design, not for the game: turns solver measurements of many levels into percentile ranks and
// a difficulty tier. Bad input throws std::invalid_argument or std::out_of_range.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace purlwick {

struct PurlwickFirstMoveMetrics {
  int LegalFirstMoves = 0;
  int SafeFirstMoves = 0;
  int ConfirmedWrongFirstMoves = 0;
  int UnknownFirstMoves = 0;

  int ClassifiedFirstMoves() const { return SafeFirstMoves + ConfirmedWrongFirstMoves; }
  double ConfirmedWrongRisk() const {
    return ClassifiedFirstMoves() == 0
               ? 0
               : static_cast<double>(ConfirmedWrongFirstMoves) / ClassifiedFirstMoves();
  }
  double ClassificationCoverage() const {
    return LegalFirstMoves == 0 ? 1 : static_cast<double>(ClassifiedFirstMoves()) / LegalFirstMoves;
  }
};

struct PurlwickDifficultyMetrics {
  static constexpr double MinimumClassificationCoverage = 0.8;

  struct Rating {
    double Score;  // 0 to 1
    int Tier;      // 1 to 5
  };

  static PurlwickFirstMoveMetrics CreateFirstMoveMetrics(int legal, int safe, int confirmed_wrong,
                                                         int unknown);
  // Interpolates between the closest ranks. `position` runs from 0 to 1.
  static double Percentile(std::span<const double> values, double position);
  // From 0 to 1, in the order given. Ties share their middle rank.
  static std::vector<double> BuildPercentileRanks(std::span<const double> values);
  // Nothing when too few first moves were classified to trust the risk.
  static std::optional<Rating> TryComputeTier(double expanded_nodes_percentile,
                                              double solution_segments_percentile,
                                              double wrong_first_move_risk_percentile,
                                              double backtrack_pressure_percentile,
                                              double classification_coverage);
};

}  // namespace purlwick
