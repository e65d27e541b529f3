#include "generator/solver_check.h"

#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/single_event_solver.h"
#include "puzzle/solver/solvability_audit.h"

namespace purlwick::generator {
namespace {

constexpr int kHintMilliseconds = 100;
constexpr int kDeadCheckMilliseconds = 400;
constexpr int kAuditMilliseconds = 700;

template <class Solver>
PurlwickSolveResult Solve(const PurlwickSolverLevel& level, const PurlwickSolverOptions& options,
                          int milliseconds) {
  WorkClock clock;
  return Solver::Solve(level, level.CreateInitialState(), options, SearchBudget(milliseconds, clock));
}

}  // namespace

PurlwickSolveResult SolveAsAudit(const PurlwickSolverLevel& level) {
  const PurlwickSolverOptions options = PurlwickGlobalSolvabilityAudit::Options();
  return Solve<PurlwickDebugCompleteRouteSolver>(level, options, options.TimeBudgetMilliseconds);
}

PurlwickSolvabilityVerdict CheckForDeadBoard(const PurlwickSolverLevel& level,
                                             const PurlwickCapturedState& state) {
  const PurlwickSolverOptions options = PurlwickSolverOptions::DeadlockCheck();
  WorkClock clock;
  return VerdictOf(PurlwickDeadlockSolver::Solve(level, state, options,
                                                 SearchBudget(options.TimeBudgetMilliseconds, clock)));
}

bool SuitsSolver(const PurlwickSolverLevel& level) {
  using Options = PurlwickSolverOptions;
  return Solve<PurlwickSingleEventHintSolver>(level, Options::LightHint(), kHintMilliseconds).HasHint() &&
         Solve<PurlwickDeadlockSolver>(level, Options::DeadlockCheck(), kDeadCheckMilliseconds).HasHint() &&
         Solve<PurlwickDebugCompleteRouteSolver>(level, PurlwickGlobalSolvabilityAudit::Options(),
                                                 kAuditMilliseconds)
             .HasHint();
}

}  // namespace purlwick::generator
