/*
 * Calculates percentiles, percentile ranks and a weighted difficulty score from plain numbers.
 * Samples are checked and sorted in a copy, so the caller's order is kept and ranks come back in
 * that order. TryComputeTier takes values that already lie between 0 and 1, such as those ranks,
 * and turns them into a score and tier.
 */
#include "puzzle/solver/difficulty_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace purlwick {
namespace {

constexpr int kTierCount = 5;

void ValidateUnitInterval(double value, const std::string& name) {
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  if (!(value >= 0 && value <= 1)) throw std::out_of_range("值必须位于 0 到 1 之间。 (" + name + ")");
}

std::vector<double> Sorted(std::span<const double> values) {
  // NaN has no place in an ordering, so it must be refused before the sort.
  if (!std::ranges::all_of(values, [](double value) { return std::isfinite(value); })) {
    throw std::invalid_argument("百分位样本必须是有限数值。");
  }
  std::vector<double> sorted(values.begin(), values.end());
  std::ranges::sort(sorted);
  return sorted;
}

}  // namespace

PurlwickFirstMoveMetrics PurlwickDifficultyMetrics::CreateFirstMoveMetrics(int legal, int safe,
                                                                           int confirmed_wrong, int unknown) {
  if (std::min({legal, safe, confirmed_wrong, unknown}) < 0) throw std::out_of_range("首步数量不能为负数。");
  // The sum is taken in 64 bits, so large counts cannot overflow int and match by accident.
  if (legal != int64_t{safe} + confirmed_wrong + unknown) {
    throw std::invalid_argument("安全、确认错误和未知首步数量之和必须等于合法首步数量。");
  }
  return {legal, safe, confirmed_wrong, unknown};
}

double PurlwickDifficultyMetrics::Percentile(std::span<const double> values, double position) {
  if (values.empty()) throw std::invalid_argument("百分位样本不能为空。");
  ValidateUnitInterval(position, "position");
  const auto sorted = Sorted(values);
  // For 10, 20, 30, 40 and position 0.25 the rank is 0.75, which gives 10 + 0.75 * 10 = 17.5. At
  // position 1 floor and ceil both give the last index, so nothing past the end is read.
  const double rank = static_cast<double>(sorted.size() - 1) * position;
  const double below = sorted[static_cast<size_t>(std::floor(rank))];
  const double above = sorted[static_cast<size_t>(std::ceil(rank))];
  return below + (rank - std::floor(rank)) * (above - below);
}

std::vector<double> PurlwickDifficultyMetrics::BuildPercentileRanks(std::span<const double> values) {
  const auto sorted = Sorted(values);
  // A single sample would otherwise divide by zero. An empty one skips the loop and returns an
  // empty list.
  if (sorted.size() == 1) return {0.5};
  std::vector<double> ranks;
  for (double value : values) {
    const auto [first, end] = std::ranges::equal_range(sorted, value);
    // In 5, 8, 8, 10 the two 8s hold indexes 1 and 2, so both get 1.5 / 3 = 0.5.
    const double middle = static_cast<double>((first - sorted.begin()) + (end - 1 - sorted.begin())) / 2;
    ranks.push_back(middle / static_cast<double>(sorted.size() - 1));
  }
  return ranks;
}

std::optional<PurlwickDifficultyMetrics::Rating> PurlwickDifficultyMetrics::TryComputeTier(
    double expanded_nodes_percentile, double solution_segments_percentile,
    double wrong_first_move_risk_percentile, double backtrack_pressure_percentile,
    double classification_coverage) {
  ValidateUnitInterval(expanded_nodes_percentile, "expandedNodesPercentile");
  ValidateUnitInterval(solution_segments_percentile, "solutionSegmentsPercentile");
  ValidateUnitInterval(wrong_first_move_risk_percentile, "wrongFirstMoveRiskPercentile");
  ValidateUnitInterval(backtrack_pressure_percentile, "backtrackPressurePercentile");
  ValidateUnitInterval(classification_coverage, "classificationCoverage");
  // Coverage of exactly 0.8 is enough: 8 classified moves out of 10 are rated, 7 are not.
  if (classification_coverage < MinimumClassificationCoverage) return {};
  const double score =
      std::min(1.0, 0.35 * expanded_nodes_percentile + 0.25 * solution_segments_percentile +
                        0.25 * wrong_first_move_risk_percentile + 0.15 * backtrack_pressure_percentile);
  // A score of 0.45 gives 2 + 1 = tier 3. A score of 1 would give 6, hence the cap.
  return Rating{score, std::min(kTierCount, static_cast<int>(score * kTierCount) + 1)};
}

}  // namespace purlwick
