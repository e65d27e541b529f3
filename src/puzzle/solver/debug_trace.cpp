/*
 * Turns solver results, attempts, routes and single steps into log text made of key=value fields.
 * The functions keep no state and do not depend on one another's order; they work only from their
 * arguments. Numbers in brackets count from 1 and come with the total, so a reader can tell when a
 * log has been cut short.
 */
#include "puzzle/solver/debug_trace.h"

#include "base/format.h"

namespace purlwick {

std::string PurlwickSolverDebugTrace::FormatSingleEventSearch(const PurlwickSolveResult& result) {
  // The pieces are joined into one line, with placeholder numbers starting again at {0} in each
  // Format call. Every piece but the last must end in a comma, or two fields would run together.
  return Format("singleEvent={0},eventCandidates={1},eventAttempts={2},selectedCat={3},selectedPiece={4},",
                FormatBool(result.UsedSingleEventSearch), result.SingleEventCandidateCount,
                result.SingleEventAttemptCount, result.SingleEventSelectedCatId,
                result.SingleEventSelectedPieceId) +
         Format("motionMode={0},candidateSchedule={1},", result.SingleEventTargetMotionSearchMode,
                result.SingleEventCandidateScheduleMode) +
         Format("motionGenerated={0},motionCommitted={1},motionExactH={2},",
                result.SingleEventGeneratedSuccessorCount, result.SingleEventCommittedNodeCount,
                result.SingleEventExactHeuristicEvaluationCount) +
         Format("motionGeometryStepwise={0},motionFullSimulations={1}",
                result.SingleEventGeometryStepwiseDecisionCount, result.SingleEventFullSimulationCount);
}

// Returns one line per attempt in the order given, and none for an empty span.
std::vector<std::string> PurlwickSolverDebugTrace::FormatSingleEventAttemptLines(
    std::span<const PurlwickSingleEventAttemptDiagnostic> attempts) {
  std::vector<std::string> lines;
  for (const auto& attempt : attempts) {
    // The size is read before the new line is added, so the first of three attempts is numbered
    // 1/3. That is its place in time, while rank is the candidate's place in the ranking: a
    // candidate that is probed and later searched in full shows the same rank twice. Elapsed time
    // is cut to two decimals.
    lines.push_back(Format("attempt[{0}/{1}],rank={2},stage={3},cat={4},estimatedPiece={5},",
                           lines.size() + 1, attempts.size(), attempt.CandidateRank, attempt.Stage,
                           attempt.CatId, attempt.EstimatedPieceId) +
                    Format("nodeLimit={0},status={1},ms={2:0.00},expanded={3},", attempt.NodeLimit,
                           attempt.Status, attempt.ElapsedMilliseconds, attempt.ExpandedNodeCount) +
                    Format("generated={0},committed={1},exactH={2},", attempt.GeneratedSuccessorCount,
                           attempt.CommittedNodeCount, attempt.ExactHeuristicEvaluationCount) +
                    Format("scopeIncomplete={0},nodeBudgetExhausted={1},probeDeadline={2},supplyRejected={3}",
                           FormatBool(attempt.RelevantScopeIncomplete),
                           FormatBool(attempt.NodeBudgetExhausted), FormatBool(attempt.EndedByProbeDeadline),
                           FormatBool(attempt.RejectedBySupplyMatching)));
  }
  return lines;
}

std::vector<std::string> PurlwickSolverDebugTrace::FormatRouteLines(
    std::span<const PurlwickSolverAction> route, std::span<const PurlwickHintSegment> segments) {
  std::vector<std::string> lines;
  // No other argument of the call reads the counter, so raising it inside the argument list does
  // not depend on evaluation order.
  for (int number = 1; const auto& action : route) {
    lines.push_back(Format("atomic[{0}/{1}]=piece={2},direction={3}", number++, route.size(), action.PieceId,
                           action.Direction));
  }
  // Segments have a count of their own that starts again at 1, since one segment can cover several
  // atomic steps through its step count.
  for (int number = 1; const auto& segment : segments) {
    lines.push_back(Format("segment[{0}/{1}]=piece={2},direction={3},steps={4}", number++, segments.size(),
                           segment.PieceId, segment.Direction, segment.StepCount));
  }
  return lines;
}

std::string PurlwickSolverDebugTrace::FormatStep(int step_number, int piece_id, Int2 from, Int2 to,
                                                 PurlwickSolverDirection direction,
                                                 std::span<const int> moving_group_piece_ids,
                                                 int consumed_cats, int key_progress, int removed_pieces,
                                                 int obstacle_progress, int remaining_goals) {
  // Coordinates and the group list hold commas of their own, as in from=(2,3) or group=[4,7].
  // Their brackets are what keeps them apart from the commas between fields, so a parser cannot
  // simply split the line at each comma.
  return Format("step={0},piece={1},direction={2},from=({3},{4}),to=({5},{6}),", step_number, piece_id,
                direction, from.x, from.y, to.x, to.y) +
         Format("group=[{0}],cats={1},keys={2},removed={3},obstacles={4},goals={5}",
                JoinText(moving_group_piece_ids, ","), consumed_cats, key_progress, removed_pieces,
                obstacle_progress, remaining_goals);
}

}  // namespace purlwick
