/*
 * Loads a level, captures its starting state for the solver and runs the search that the mode asks
 * for. The mode picks both the preset options and the solver class, so the two have to be kept in
 * step when a mode is added. Whatever the outcome of the search, it ends up in one result, which
 * is printed as a line of JSON.
 */
#include <cmath>
#include <iostream>

#include "base/format.h"
#include "base/json.h"
#include "commands.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/solver/engine_route.h"
#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/single_event_solver.h"
#include "puzzle/solver/solvability_audit.h"
#include "puzzle/solver/solver_adapter.h"

namespace purlwick::levels_tool {
namespace {

PurlwickSolverOptions PresetOf(SolveMode mode) {
  if (mode == SolveMode::Hint) return PurlwickSolverOptions::LightHint();
  if (mode == SolveMode::Dead) return PurlwickSolverOptions::DeadlockCheck();
  // Route is the fallthrough, here as in Search.
  return PurlwickGlobalSolvabilityAudit::Options();
}

PurlwickSolveResult Search(const MvpLevelRuntime& runtime, SolveMode mode, std::optional<int> budget_ms) {
  std::string error;
  const auto adapter = PurlwickSolverAdapter::TryCreate(runtime.Config(), runtime, error);
  // A level that the adapter turns down becomes an ordinary result with an empty route, so the
  // caller still prints its JSON line.
  if (!adapter) return {.Status = PurlwickSolveStatus::InvalidState, .Error = error};

  const PurlwickSolverLevel& level = *adapter->Level();
  const PurlwickCapturedState start = adapter->TryCapture(runtime).State;
  const PurlwickSolverOptions options = PresetOf(mode);
  // A given budget replaces the preset's time for this search; the options themselves are passed
  // on unchanged.
  const SearchBudget budget(budget_ms.value_or(options.TimeBudgetMilliseconds));
  if (mode == SolveMode::Hint) return PurlwickSingleEventHintSolver::Solve(level, start, options, budget);
  if (mode == SolveMode::Dead) return PurlwickDeadlockSolver::Solve(level, start, options, budget);
  return PurlwickDebugCompleteRouteSolver::Solve(level, start, options, budget);
}

}  // namespace

void Solve(const std::string& level_path, SolveMode mode, std::optional<int> budget_ms) {
  const PurlwickSolveResult result = Search(MvpLevelRuntime(ReadLevel(level_path)), mode, budget_ms);
  // Errors go to the error stream, which keeps standard output to the one line that a script can
  // parse.
  if (!result.Error.empty()) std::cerr << result.Error << '\n';

  Json route = Json::Array();
  // The solver's actions are turned into engine steps first, then written in the text form of a
  // route.
  for (const RouteStep& step : ToEngineRoute(result.Route)) route.Append(FormatRouteStep(step));
  const Json line = Json::Object({{"status", EnumName(result.Status)},
                                  {"verdict", EnumName(VerdictOf(result))},
                                  {"route", route},
                                  {"expanded", result.ExpandedNodeCount},
                                  {"ms", std::round(result.TotalMilliseconds * 1000) / 1000}});
  std::cout << line.Dump() << '\n';
}

}  // namespace purlwick::levels_tool
