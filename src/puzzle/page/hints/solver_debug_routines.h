// The testers' solver tools, one at a time. Those that play a route check the board's hash against the
// solver's after every step, which is how a disagreement between the solver and the rules engine shows up.
#pragma once

#include <string>

#include "base/task.h"

namespace purlwick {

class SolverAccess;
struct LevelState;
struct PurlwickSolveResult;
struct PurlwickSolverOptions;

class SolverDebugRoutines : public Tracked {
 public:
  // The collaborators it works with.
  struct Uses {
    SolverAccess& solver;
  };

  SolverDebugRoutines(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  // False while one is running.
  bool TryPrintSolvedRoute() { return TryStart(PrintSolvedRoute()); }
  bool TryPrintAndExecuteHintStep() { return TryStart(PrintAndExecuteHintStep()); }
  bool TryAutoSolve(bool step_by_step) { return TryStart(AutoSolve(step_by_step)); }
  bool TryCheckCurrentDeadlock() { return TryStart(CheckCurrentDeadlock()); }
  void Cancel() { routine_.Stop(); }

 private:
  enum class SolverRequestKind { Hint, SingleEventHint, CompleteRoute };

  bool TryStart(Task<> tool);
  Task<> PrintSolvedRoute();
  Task<> PrintAndExecuteHintStep();
  Task<> AutoSolve(bool step_by_step);
  Task<> CheckCurrentDeadlock();

  // Logs the result under the operation's name.
  Task<PurlwickSolveResult> Solve(std::string operation, SolverRequestKind kind,
                                  PurlwickSolverOptions options);
  void LogSolverResult(const std::string& operation, const PurlwickSolveResult& result) const;
  Task<> ExecuteRoute(std::string operation, PurlwickSolveResult result, int step_delay_ms,
                      bool log_every_step);
  // Answers why the route cannot go on; empty when it can.
  Task<std::string> ExecuteStep(const PurlwickSolveResult* result, size_t index, bool log);

  LevelState& page_;
  Uses uses_;
  Routine routine_;
};

}  // namespace purlwick
