/*
 * Validates solver options and supplies the presets for the different kinds of search. The
 * constructor and IsValid share one check: the first throws with the name of the first bad
 * parameter, the second just reports false. The presets go through the constructor, so they are
 * held to the same limits.
 */
#include "puzzle/solver/solver_options.h"

#include <stdexcept>

namespace purlwick {
namespace {

constexpr auto kProbeFirst = PurlwickSingleEventScheduleMode::ProbeThenSequential;

const char* FirstInvalidParameter(const PurlwickSolverOptions& options) {
  if (options.TimeBudgetMilliseconds < 1) return "timeBudgetMilliseconds";
  if (options.NodeCapacity < 2) return "nodeCapacity";
  // Written as a negated comparison so that NaN is refused as well; a plain "less than 1" test
  // would let it through.
  if (!(options.HeuristicWeight >= 1.0f)) return "heuristicWeight";
  if (options.DebugStepDelayMilliseconds < 0) return "debugStepDelayMilliseconds";
  // Modes numbered above kProbeFirst are refused, so adding one means raising this bound.
  if (options.SingleEventScheduleMode > kProbeFirst) return "singleEventScheduleMode";
  return nullptr;
}

}  // namespace

PurlwickSolverOptions::PurlwickSolverOptions(int timeBudgetMilliseconds, int nodeCapacity,
                                             float heuristicWeight, bool continueAfterFirstSolution,
                                             int debugStepDelayMilliseconds, bool allowEventPrefixFallback,
                                             PurlwickSingleEventScheduleMode singleEventScheduleMode)
    : TimeBudgetMilliseconds(timeBudgetMilliseconds),
      NodeCapacity(nodeCapacity),
      HeuristicWeight(heuristicWeight),
      ContinueAfterFirstSolution(continueAfterFirstSolution),
      DebugStepDelayMilliseconds(debugStepDelayMilliseconds),
      AllowEventPrefixFallback(allowEventPrefixFallback),
      SingleEventScheduleMode(singleEventScheduleMode) {
  // Runs in the body because the check reads the members, which must all be set by then.
  if (const char* parameter = FirstInvalidParameter(*this)) throw std::out_of_range(parameter);
}

bool PurlwickSolverOptions::IsValid() const { return FirstInvalidParameter(*this) == nullptr; }

PurlwickSolverOptions PurlwickSolverOptions::RuntimeDefault() { return {100, 8192, 1.5f, false, 0, true}; }
PurlwickSolverOptions PurlwickSolverOptions::DeadlockCheck() { return {3500, 65'536, 1.5f}; }
PurlwickSolverOptions PurlwickSolverOptions::DebugAutoSolve() { return {180'000, 1'000'000, 3.5f}; }
// Same search limits as DebugAutoSolve, with a 350 ms step delay added.
PurlwickSolverOptions PurlwickSolverOptions::DebugStepAutoSolve() {
  return {180'000, 1'000'000, 3.5f, false, 350};
}
// Compared with DebugAutoSolve, the weight drops from 3.5 to 1.5 and the time from 180 to 120
// seconds, while the node capacity stays the same.
PurlwickSolverOptions PurlwickSolverOptions::DebugAutoSolveFallback() { return {120'000, 1'000'000, 1.5f}; }
PurlwickSolverOptions PurlwickSolverOptions::DebugStepAutoSolveFallback() {
  return {120'000, 1'000'000, 1.5f, false, 350};
}
// Shares its node capacity, weight and schedule with LightHint, but has half the time, 2000 ms
// against 4000, and a step delay.
PurlwickSolverOptions PurlwickSolverOptions::DebugHintStep() {
  return {2000, 20'000, 1.5f, false, 350, true, kProbeFirst};
}
PurlwickSolverOptions PurlwickSolverOptions::LightHint() {
  return {4000, 20'000, 1.5f, false, 0, true, kProbeFirst};
}

}  // namespace purlwick
