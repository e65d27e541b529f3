// The lines that the level page's solver debug routines log, and their two go/no-go tests.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "puzzle/solver/solve_result.h"

namespace purlwick {

// Decides from a solver result's status alone, plus the route length in one case, what a debug
// routine may do next. No status passes both tests.
struct PurlwickSolverDebugExecution {
  // A route that covers only part of the solution may be played too, but an empty route is refused
  // even when the status is Solved.
  static bool CanExecuteHintStep(PurlwickSolveStatus status, int route_count) {
    return route_count >= 1 &&
           (status == PurlwickSolveStatus::Solved || status == PurlwickSolveStatus::EventPrefix);
  }
  // Covers the two statuses that report a spent budget, where another search may still find an
  // answer.
  static bool ShouldRetryCompleteRoute(PurlwickSolveStatus status) {
    return status == PurlwickSolveStatus::Timeout || status == PurlwickSolveStatus::NodeLimit;
  }
};

struct PurlwickSolverDebugTrace {
  static std::string FormatSingleEventSearch(const PurlwickSolveResult& result);
  static std::vector<std::string> FormatSingleEventAttemptLines(
      std::span<const PurlwickSingleEventAttemptDiagnostic> attempts);
  // A line for each step, then one for each segment.
  static std::vector<std::string> FormatRouteLines(std::span<const PurlwickSolverAction> route,
                                                   std::span<const PurlwickHintSegment> segments);
  // The values are printed as they are passed in; nothing is checked against the board.
  static std::string FormatStep(int step_number, int piece_id, Int2 from, Int2 to,
                                PurlwickSolverDirection direction,
                                std::span<const int> moving_group_piece_ids, int consumed_cats,
                                int key_progress, int removed_pieces, int obstacle_progress,
                                int remaining_goals);
  // Returns string literals, so the caller has nothing to free.
  static const char* FormatBool(bool value) { return value ? "true" : "false"; }
};

}  // namespace purlwick
