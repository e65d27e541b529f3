/*
 * Runs a tester's request as one routine: ask the solver, log its answer and, for two of the
 * tools, play the route on the real board. Solve picks the session call and turns an absent
 * session or a moving board into an ordinary failed result. ExecuteRoute then goes through the
 * route with ExecuteStep, which moves a piece, waits for rest and compares state hashes, and stops
 * at the first step that reports a problem. The deadlock check goes its own way, with a session of
 * its own and a toast for the outcome.
 */
#include "puzzle/page/hints/solver_debug_routines.h"

#include <algorithm>

#include "app/popups/toast.h"
#include "base/debug_utility.h"
#include "puzzle/levels/dead_game_detection.h"
#include "puzzle/page/level_page.h"
#include "puzzle/solver/debug_trace.h"
#include "puzzle/solver/hint_session.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {

using Options = PurlwickSolverOptions;
using Status = PurlwickSolveStatus;
using Trace = PurlwickSolverDebugTrace;

void Warn(std::string_view pattern, const auto&... values) {
  DebugUtility::LogWarning("[PurlwickSolver] " + Format(pattern, values...));
}

// Unlike Warn, this also puts the message on screen, as the check's successful outcome does.
void ReportDeadlockCheckFailure(const std::string& reason) {
  const std::string message = "当前残局：检测失败（" + reason + "）";
  DebugUtility::LogWarning("[PurlwickDeadlockDebug] " + message);
  ToastUILogic::ShowMsg(message, /*is_key=*/false);
}

// What a step's log line compares, before and after.
struct DebugAutoSolveMetrics {
  explicit DebugAutoSolveMetrics(const MvpLevelRuntime& runtime)
      : AvailableCatCount(static_cast<int>(runtime.Cats().size())),
        ActivePieceCount(static_cast<int>(runtime.Pieces().size())),
        RemainingGoals(runtime.RemainingObjectivePieceCount()) {
    // Cats still queued in dispensers count as available, so one that moves from a queue to the
    // board leaves the sum as it was. With 6 on the board and two queues of 3, the count is 12.
    for (const DispenserModel* dispenser : runtime.Dispensers()) AvailableCatCount += dispenser->QueueCount();
    for (const PieceModel* piece : runtime.Pieces()) {
      KeyProgress += piece->KeysProgress();
      RemainingObstacleProgress +=
          piece->RemainingIceCount() + piece->MysteryCount() + piece->RemainingCrateHits();
    }
    // Ropes and barricades go into the same sum as the ice, mystery and crate counts of the
    // pieces, so the log shows one figure for all obstacles and not which kind gave way.
    for (const RopeModel* rope : runtime.Ropes()) RemainingObstacleProgress += rope->RemainingCount();
    for (const BarricadeModel* barricade : runtime.Barricades())
      RemainingObstacleProgress += barricade->RemainingCount();
  }

  int AvailableCatCount;
  int KeyProgress = 0;
  int ActivePieceCount;
  int RemainingObstacleProgress = 0;
  int RemainingGoals;
};

// Gives ids instead of pointers, because ExecuteStep collects them before the move and uses them
// to check the views after it, with waits in between.
std::vector<int> MoveGroupIds(const MvpLevelRuntime& runtime, const PieceModel& piece) {
  std::vector<PieceModel*> group;
  runtime.FillMoveGroupPieces(piece, group);
  std::vector<int> ids;
  for (const PieceModel* member : group) ids.push_back(member->Id());
  return ids;
}

// There is no finger to carry the pictures along.
bool MoveWithViews(MvpLevelRuntime& runtime, MvpLevelViewBinder& board, PieceModel& piece, Cell direction) {
  // Connected before the move, so that the handler hears every PieceMoved raised while
  // TryMovePieceOneStep runs, including those for other pieces that move along.
  const Connection follow = runtime.PieceMoved.Connect(
      [&](PieceModel& moved, Cell, Cell) { board.SyncPieceViewToRuntimePosition(moved); });
  return runtime.TryMovePieceOneStep(piece, direction);
}

}  // namespace

bool SolverDebugRoutines::TryStart(Task<> tool) {
  // One routine slot serves all the tools, so a deadlock check also keeps a route from starting,
  // and the other way round.
  if (routine_) {
    Warn("已有提示或自动过关请求正在运行。 ");
    return false;
  }
  routine_ = StartRoutine(this, std::move(tool));
  return true;
}

Task<> SolverDebugRoutines::PrintSolvedRoute() {
  // Solve has already logged the route, so the result is not needed here.
  co_await Solve("求解并打印路线", SolverRequestKind::Hint, Options::RuntimeDefault());
}

Task<> SolverDebugRoutines::PrintAndExecuteHintStep() {
  const std::string operation = "打印并执行单步提示";
  const Options options = Options::DebugHintStep();
  const PurlwickSolveResult result = co_await Solve(operation, SolverRequestKind::SingleEventHint, options);
  // Nothing has moved so far. A result that may not be executed ends the tool with a warning and
  // leaves the board as it is.
  if (!PurlwickSolverDebugExecution::CanExecuteHintStep(result.Status,
                                                        static_cast<int>(result.Route.size()))) {
    co_return Warn(
        "打印并执行单步提示未执行场景动作：只接受带路线的 EventPrefix 或 Solved，当前 "
        "status={0}，error={1}。",
        result.Status, result.Error);
  }
  co_await ExecuteRoute(operation, result, options.DebugStepDelayMilliseconds, true);
}

Task<> SolverDebugRoutines::AutoSolve(bool step_by_step) {
  const std::string operation = step_by_step ? "逐步自动过关" : "自动过关";
  // The flag chooses the solver options here and, further down, whether each step is logged.
  const Options options = step_by_step ? Options::DebugStepAutoSolve() : Options::DebugAutoSolve();
  const PurlwickSolveResult result =
      co_await Solve(operation + "求解", SolverRequestKind::CompleteRoute, options);
  // Stricter than the single hint step: a route that covers only part of the level is refused,
  // because this tool is meant to play to the end.
  if (result.Status != Status::Solved || result.Route.empty()) {
    co_return Warn("自动过关未执行场景动作：只有 Solved 完整路线才能自动执行，当前 status={0}，error={1}。",
                   result.Status, result.Error);
  }
  co_await ExecuteRoute(operation, result, options.DebugStepDelayMilliseconds, step_by_step);
}

Task<> SolverDebugRoutines::CheckCurrentDeadlock() {
  co_await uses_.solver.WaitForStableRuntime();
  // The wait also ends when the attempt is over, so the runtime has to be checked before it is
  // dereferenced.
  if (!page_.runtime) co_return ReportDeadlockCheckFailure("求解会话尚未初始化");
  const MvpLevelRuntime& runtime = *page_.runtime;
  std::string error;
  // Its own session, and not through DeadGameDetection: the player's checks must not notice this one.
  const std::unique_ptr<PurlwickHintSession> session =
      PurlwickHintSession::TryCreate(runtime.Config(), runtime, error);
  if (!session) co_return ReportDeadlockCheckFailure(error);

  const Options options = Options::DeadlockCheck();
  DebugUtility::Log(Format(
      "[PurlwickDeadlockDebug] 开始检测当前残局：level={0}, jsonLevel={1}, remainingGoals={2}, "
      "remainingGoalAndStone={3}, timeBudgetMs={4}, nodeCapacity={5}",
      page_.LevelOneBased(), page_.json_level_id, runtime.RemainingObjectivePieceCount(),
      runtime.RemainingGoalAndStonePieceCount(), options.TimeBudgetMilliseconds, options.NodeCapacity));
  // The request itself returns only the verdict; the full result comes through the callback. The
  // lambda holds a copy of answer, and setting that copy is what lets the co_await on this one
  // finish.
  const PurlwickHintSession::Answer answer;
  const PurlwickSolvabilityVerdict verdict = co_await session->RequestDeadlockCheckAsync(
      runtime, options,
      [answer](PurlwickSolvabilityVerdict, const PurlwickSolveResult& result) { answer.SetResult(result); });
  const PurlwickSolveResult result = co_await answer;

  const std::string message = DeadGameDetection::FormatDebugVerdict(verdict, result.Status);
  LogSolverResult("当前残局死局检测", result);
  DebugUtility::Log(Format("[PurlwickDeadlockDebug] verdict={0}, status={1}, message={2}, proof={3}", verdict,
                           result.Status, message, result.UnsolvabilityProof));
  ToastUILogic::ShowMsg(message, /*is_key=*/false);
}

// Operation and options are taken by value, so that they live in the coroutine's frame and last
// across its waits.
Task<PurlwickSolveResult> SolverDebugRoutines::Solve(std::string operation, SolverRequestKind kind,
                                                     Options options) {
  PurlwickSolveResult result;
  PurlwickHintSession* session = uses_.solver.Session();
  // No waiting here: a missing session or pending visuals give a result with an error text at
  // once. These results pass through the same logging as real answers, and the callers refuse them
  // by their status.
  if (!session) {
    result.Invalidate(Status::InvalidState, "当前关求解会话尚未初始化。");
  } else if (page_.board->HasPendingVisuals()) {
    result.Invalidate(Status::Busy, page_.board->GetPendingVisualDebugSummary());
  } else if (kind == SolverRequestKind::SingleEventHint) {
    result = co_await session->RequestSingleEventHintAsync(*page_.runtime, options);
  } else if (kind == SolverRequestKind::CompleteRoute) {
    result = co_await session->RequestCompleteRouteAsync(*page_.runtime, options);
  } else {
    result = co_await session->RequestHintAsync(*page_.runtime, options);
  }
  LogSolverResult(operation, result);
  co_return result;
}

void SolverDebugRoutines::LogSolverResult(const std::string& operation,
                                          const PurlwickSolveResult& result) const {
  // Stays "none" when there are no segments; a first segment of three steps for piece 7 is logged
  // with piece=7 and steps=3.
  std::string first = "none";
  if (!result.Segments.empty()) {
    const PurlwickHintSegment& segment = result.Segments.front();
    first =
        Format("piece={0},direction={1},steps={2}", segment.PieceId, segment.Direction, segment.StepCount);
  }
  DebugUtility::Log(
      Format("[PurlwickSolver] {0}: currentLevelAtLog={1}, currentJsonLevelAtLog={2}, rootHash={3:X16}, "
             "status={4}, first={5}, "
             "atomicSteps={6}, segments={7}, totalMs={8:0.00}, deliveredMs={9:0.00}, "
             "firstSolutionMs={10:0.00}, expanded={11}, "
             "generated={12}, duplicates={13}, evicted={14}, peakOpen={15}, {16}, error={17}",
             operation, page_.LevelOneBased(), page_.json_level_id, result.RootStateHash, result.Status,
             first, result.Route.size(), result.Segments.size(), result.TotalMilliseconds,
             result.DeliveredMilliseconds, result.FirstSolutionMilliseconds, result.ExpandedNodeCount,
             result.GeneratedNodeCount, result.DuplicateNodeCount, result.EvictedNodeCount,
             result.PeakOpenCount, Trace::FormatSingleEventSearch(result), result.Error));
  // The attempts and the route get a log line for each entry, after the summary; empty lists add
  // nothing.
  for (const std::string& line : Trace::FormatSingleEventAttemptLines(result.SingleEventAttemptDiagnostics)) {
    DebugUtility::Log("[PurlwickSolverAttempt] " + line);
  }
  for (const std::string& line : Trace::FormatRouteLines(result.Route, result.Segments)) {
    DebugUtility::Log("[PurlwickSolverRoute] " + line);
  }
}

// The end of the attempt stops this routine, so the runtime is there throughout.
Task<> SolverDebugRoutines::ExecuteRoute(std::string operation, PurlwickSolveResult result, int step_delay_ms,
                                         bool log_every_step) {
  for (size_t index = 0; index < result.Route.size(); ++index) {
    // The pause lies between steps, so a route of three steps pauses twice. Dividing by 1000.0
    // keeps the fraction: 250 ms become 0.25 s, where whole numbers would give 0.
    if (index > 0 && step_delay_ms > 0) co_await DelayRealtime(step_delay_ms / 1000.0);
    // The pointer is to this coroutine's own copy of the result, which stays alive while the step
    // is awaited.
    const std::string problem = co_await ExecuteStep(&result, index, log_every_step);
    if (!problem.empty()) co_return Warn("{0}中止：{1}", operation, problem);
  }
  DebugUtility::Log(Format("[PurlwickSolver] {0}路线执行结束：remainingGoals={1}。 ", operation,
                           page_.runtime->RemainingObjectivePieceCount()));
}

Task<std::string> SolverDebugRoutines::ExecuteStep(const PurlwickSolveResult* result, size_t index,
                                                   bool log) {
  constexpr char kSessionGone[] = "当前关卡已清理。 ";
  const PurlwickSolverAction action = result->Route[index];
  // Messages count from one, while the route and its hashes are indexed from zero.
  const int number = static_cast<int>(index) + 1;
  if (!uses_.solver.Session()) co_return kSessionGone;
  co_await uses_.solver.WaitForStableRuntime();

  MvpLevelRuntime& runtime = *page_.runtime;
  PieceModel* piece = runtime.FindPiece(action.PieceId);
  if (!piece) co_return Format("第 {0} 步找不到 piece={1}。", number, action.PieceId);
  // Position, group and metrics are all taken before the move, since the log line needs the state
  // from before it.
  const Cell from = piece->Position();
  const std::vector<int> moving = MoveGroupIds(runtime, *piece);
  const DebugAutoSolveMetrics before(runtime);
  // A refused move stops the route: the later steps were planned from a board that this step
  // should have produced.
  if (!MoveWithViews(runtime, *page_.board, *piece, ToOffset(action.Direction))) {
    co_return Format("第 {0} 步非法，piece={1} direction={2} from={3}。", number, action.PieceId,
                     action.Direction, from);
  }
  // Gives the move a frame to take effect before the board is asked whether it is at rest.
  co_await NextFrame();
  co_await uses_.solver.WaitForStableRuntime();

  // Asked again because other code may have dropped the session during the waits.
  if (!uses_.solver.Session()) co_return kSessionGone;
  const PurlwickCapture capture = uses_.solver.Session()->TryCaptureState(runtime);
  if (!capture)
    co_return Format("第 {0} 步无法复核状态，status={1} error={2}。 ", number, capture.Status, capture.Error);
  // The hash at an index belongs to the board after that step, so index 0 is compared once the
  // first move has settled. A missing hash counts as a mismatch: with two hashes, the third step
  // ends the route.
  if (index >= result->RouteStateHashes.size() || result->RouteStateHashes[index] != capture.State.Hash) {
    co_return Format("第 {0} 步状态哈希不一致。 ", number);
  }
  // The empty text means success. Without logging, the metrics and the view check are skipped, but
  // the hash has been compared all the same.
  if (!log) co_return "";

  const DebugAutoSolveMetrics after(runtime);
  // A change in the other direction is shown as 0: from 12 cats to 10 gives 2, from 10 to 12 gives
  // 0.
  const auto drop = [](int earlier, int later) { return std::max(earlier - later, 0); };
  std::string error;
  // Views out of place are only noted in the log line and do not stop the route, unlike a wrong
  // hash.
  const bool synced = page_.board->ArePieceViewsAtRuntimePositions(moving, error);
  // Key progress goes up as keys are collected, so its two values are passed in reverse: from 1 to
  // 3 is reported as 2. The remaining goals are given as they stand after the step, not as a
  // difference.
  const std::string step = Trace::FormatStep(
      number, action.PieceId, from, piece->Position(), action.Direction, moving,
      drop(before.AvailableCatCount, after.AvailableCatCount), drop(after.KeyProgress, before.KeyProgress),
      drop(before.ActivePieceCount, after.ActivePieceCount),
      drop(before.RemainingObstacleProgress, after.RemainingObstacleProgress), after.RemainingGoals);
  DebugUtility::Log(Format("[PurlwickSolverStep] {0},visual={1},hash={2}", step,
                           synced ? "synced" : "desynced:" + error, capture.State.Hash));
  co_return "";
}

}  // namespace purlwick
