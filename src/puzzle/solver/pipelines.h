// The two questions that take more than one search: is this board dead, and what route wins it.
//
//   auto level = PurlwickSolverLevel::TryCompile(config, error);
//   auto options = PurlwickSolverOptions::DebugAutoSolve();
//   auto result = PurlwickDebugCompleteRouteSolver::Solve(*level, level->CreateInitialState(), options,
//                                                         SearchBudget(options.TimeBudgetMilliseconds));
//
// The budget's deadline holds, not the options' time. Every search may run on any thread.
#pragma once

#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick {

// The static proof, then the task search, then the flat search with whatever time is left.
class PurlwickDeadlockSolver {
 public:
  static PurlwickSolveResult Solve(const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
                                   const PurlwickSolverOptions& options, const SearchBudget& budget);
};

// A short flat search, which finds the better routes, then the task search.
class PurlwickDebugCompleteRouteSolver {
 public:
  static constexpr int FlatFastPathBudgetMilliseconds = 5000;
  static constexpr int FlatFastPathNodeCapacity = 200'000;

  static PurlwickSolveResult Solve(const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
                                   const PurlwickSolverOptions& options, const SearchBudget& budget);
};

}  // namespace purlwick
