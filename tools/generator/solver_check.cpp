/*
 * Runs three kinds of search on a level, each through one template that pairs a solver with its
 * options and a time budget. The clock is made anew inside each call, so one search never uses up
 * another's allowance. The hint check walks a route on a simulator and searches from the state
 * reached so far, stopping at the first place without a hint.
 */
#include "generator/solver_check.h"

#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/simulator.h"
#include "puzzle/solver/single_event_solver.h"
#include "puzzle/solver/solvability_audit.h"

namespace purlwick::generator {
namespace {

using Options = PurlwickSolverOptions;

constexpr int kHintMilliseconds = 250;
constexpr int kDeadCheckMilliseconds = 400;
constexpr int kAuditMilliseconds = 700;

template <class Solver>
PurlwickSolveResult Solve(const PurlwickSolverLevel& level, const PurlwickCapturedState& state,
                          const Options& options, int milliseconds) {
  WorkClock clock;
  return Solver::Solve(level, state, options, SearchBudget(milliseconds, clock));
}

}  // namespace

PurlwickSolveResult SolveAsAudit(const PurlwickSolverLevel& level) {
  return Solve<PurlwickDebugCompleteRouteSolver>(
      level, level.CreateInitialState(), PurlwickGlobalSolvabilityAudit::Options(), kAuditMilliseconds);
}

PurlwickSolvabilityVerdict CheckForDeadBoard(const PurlwickSolverLevel& level,
                                             const PurlwickCapturedState& state) {
  return VerdictOf(
      Solve<PurlwickDeadlockSolver>(level, state, Options::DeadlockCheck(), kDeadCheckMilliseconds));
}

// An empty route passes without a search.
bool HasHintsAllAlong(const PurlwickSolverLevel& level, std::span<const PurlwickSolverAction> route) {
  PurlwickSolverSimulator simulator(level);
  std::vector<uint8_t> state = level.CreateInitialState().Bytes;
  const auto has_hint = [&] {
    return Solve<PurlwickSingleEventHintSolver>(level, PurlwickCapturedState(state), Options::LightHint(),
                                                kHintMilliseconds)
        .HasHint();
  };
  for (size_t i = 0; i < route.size(); ++i) {
    // Consecutive steps of one piece count as a single drag: for pieces 5 5 8 5 the hint is sought
    // before steps 0, 2 and 3.
    if ((i == 0 || route[i].PieceId != route[i - 1].PieceId) && !has_hint()) return false;
    PurlwickTransitionSummary summary;
    // The state is both read and overwritten here, and has_hint holds it by reference, so the next
    // search starts from the new board.
    simulator.TryApplyAction(state, state, route[i], summary);
  }
  return true;
}

}  // namespace purlwick::generator
