/*
 * Measures each level both by playing it as it ships and by asking the solver, and writes the
 * findings as CSV. MeasureLevels gathers a row and five raw figures for each level in a first
 * pass. The scores need figures from the whole set, so they are worked out and appended in a
 * second pass, in which index i stands for the same level in every list.
 */
#include "generator/report.h"

#include <fmt/format.h>

#include "generator/analysis.h"
#include "generator/solver_check.h"
#include "puzzle/solver/difficulty_metrics.h"
#include "puzzle/solver/simulator.h"

namespace purlwick::generator {
namespace {

using Metrics = PurlwickDifficultyMetrics;

// A step that eats nothing can be taken back. One that eats is safe if the level can still be won, and
// wrong if the solver proves that it cannot.
PurlwickFirstMoveMetrics JudgeFirstMoves(const PurlwickSolverLevel& level) {
  const PurlwickCapturedState start = level.CreateInitialState();
  PurlwickSolverSimulator simulator(level);
  std::vector<PurlwickSolverAction> actions;
  simulator.EnumerateLegalActions(start.Bytes, actions);

  std::map<PurlwickSolvabilityVerdict, int> verdicts;
  using enum PurlwickSolvabilityVerdict;
  for (PurlwickSolverAction action : actions) {
    std::vector<uint8_t> after = start.Bytes;
    PurlwickTransitionSummary summary;
    simulator.TryApplyAction(after, after, action, summary);
    // The solver is asked just about steps that change the board for good; the rest count as
    // solved without a search.
    ++verdicts[summary.HasIrreversibleChange() ? CheckForDeadBoard(level, PurlwickCapturedState(after))
                                               : Solved];
  }
  // A verdict that no step got reads as zero here, since the map creates the missing entry.
  return Metrics::CreateFirstMoveMetrics(static_cast<int>(actions.size()), verdicts[Solved],
                                         verdicts[ConfirmedUnsolvable], verdicts[Unknown]);
}

// An element that makes no difference to the play is put in brackets.
std::string DescribeElements(const MvpLevelConfig& config, const Plan& plan) {
  std::string text;
  for (Element element : ElementsOf(config)) {
    const std::string name(IntroductionOf(element).name);
    text += (text.empty() ? "" : " ") + (Matters(config, element, plan) ? name : "(" + name + ")");
  }
  return text;
}

}  // namespace

std::string MeasureLevels(const std::map<int, MvpLevelConfig>& levels) {
  std::vector<std::string> rows;
  std::vector<double> expanded, segments, risk, pressure, coverage;
  for (const auto& [number, config] : levels) {
    const auto level = Compile(config);
    const Plan plan = PlayShipped(*level);
    const PurlwickSolveResult solved = SolveAsAudit(*level);
    const PurlwickFirstMoveMetrics first_moves = JudgeFirstMoves(*level);
    expanded.push_back(solved.ExpandedNodeCount);
    segments.push_back(static_cast<double>(solved.Segments.size()));
    risk.push_back(first_moves.ConfirmedWrongRisk());
    pressure.push_back(plan.asides);
    coverage.push_back(first_moves.ClassificationCoverage());
    rows.push_back(fmt::format("{},{},{}x{},{},{},{},{},{},{:d},{},{}", number, config.difficulty,
                               config.width, config.height, ColorCount(config), FillPercent(config),
                               plan.route.size(), plan.drags, plan.asides, NeedsAside(*level),
                               DescribeElements(config, plan), solved.ExpandedNodeCount));
  }
  // Each raw figure gives way to its rank among the levels measured, so adding or dropping a level
  // can shift the scores of the others. Coverage is passed on as it is.
  for (auto* values : {&expanded, &segments, &risk, &pressure})
    *values = Metrics::BuildPercentileRanks(*values);

  std::string csv =
      "level,grade,size,colors,fill,steps,drags,asides,needs_aside,elements,expanded,score,tier\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto rating = Metrics::TryComputeTier(expanded[i], segments[i], risk[i], pressure[i], coverage[i]);
    // Without a rating the last two columns stay empty, but their commas keep the row at thirteen
    // columns.
    csv += rows[i] + (rating ? fmt::format(",{:.2f},{}\n", rating->Score, rating->Tier) : ",,\n");
  }
  return csv;
}

}  // namespace purlwick::generator
