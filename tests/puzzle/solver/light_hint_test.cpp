/*
 * Tests how a hint for a single meal picks its cat. The first tests run the whole solver on tiny
 * boards and look at the piece, the cat and the route it settles on. The last drives the scheduler
 * alone, with made-up outcomes and times, to pin down the order of short probes and full attempts.
 */
#include <gtest/gtest.h>

#include "compiled_board.h"
#include "puzzle/solver/candidate_scheduler.h"
#include "puzzle/solver/debug_trace.h"
#include "puzzle/solver/single_event_solver.h"

namespace purlwick::test {
namespace {

using Exclusions = std::vector<PurlwickSingleEventTargetExclusion>;

PurlwickSolveResult Hint(const MvpLevelConfig& config, const Exclusions& exclusions = {}) {
  return CompiledBoard(config).Solve<PurlwickSingleEventHintSolver>(PurlwickSolverOptions::LightHint(),
                                                                    exclusions);
}

TEST(LightHint, TakesTheNearestCatThatHasNotBeenShownAndWalksRoundThoseThatHave) {
  MvpLevelConfig config = OpenBoard(4, 2);
  AddPiece(config, {0, 0}, kRed, 2);
  AddCat(config, {2, 0}, kRed);
  AddCat(config, {1, 0}, kRed);
  EXPECT_EQ(Hint(config).SingleEventSelectedCatId, 2);
  // No piece has the id 0, so this entry hides nothing.
  EXPECT_EQ(Hint(config, {{0, 2}}).SingleEventSelectedCatId, 2);

  const auto second = Hint(config, {{1, 2}});
  EXPECT_EQ(second.Status, PurlwickSolveStatus::EventPrefix);
  EXPECT_EQ(second.SingleEventSelectedCatId, 1);
  // Cat 2 blocks the straight way, so the piece goes round by (0, 1), (1, 1) and (2, 1) to cat 1
  // at (2, 0).
  EXPECT_EQ(second.Route.size(), 4u);

  // Finding no meal is no proof that the board is dead.
  const auto none = Hint(config, {{1, 1}, {1, 2}});
  EXPECT_EQ(none.Status, PurlwickSolveStatus::Unsolvable);
  EXPECT_EQ(VerdictOf(none), PurlwickSolvabilityVerdict::Unknown);
}

TEST(LightHint, PassesOverAMealThatWouldStarveAnotherPiece) {
  MvpLevelConfig config = OpenBoard(5, 3);
  AddPiece(config, {4, 1}, kRed, 1);
  AddPiece(config, {0, 0}, kRed, 1).orientationConstraint = MovementConstraint::Horizontal;
  // Cat 1 is one step from piece 1, but piece 2 keeps to row 0 and can reach no other cat. Piece 1
  // therefore has to leave it and walk to cat 2.
  AddCat(config, {4, 0}, kRed);
  AddCat(config, {0, 2}, kRed);
  auto hint = Hint(config);
  EXPECT_EQ(std::pair(hint.SingleEventSelectedPieceId, hint.SingleEventSelectedCatId), std::pair(1, 2));

  // A fixed time is put in so that the text can be compared, and it shows the rounding to two
  // places.
  hint.SingleEventAttemptDiagnostics.at(0).ElapsedMilliseconds = 12.345;
  EXPECT_EQ(
      PurlwickSolverDebugTrace::FormatSingleEventAttemptLines(hint.SingleEventAttemptDiagnostics)[0],
      "attempt[1/"
      "2],rank=0,stage=Probe,cat=1,estimatedPiece=1,nodeLimit=256,status=Succeeded,ms=12.35,expanded=1,"
      "generated=1,committed=0,exactH=1,scopeIncomplete=false,nodeBudgetExhausted=false,probeDeadline=false,"
      "supplyRejected=true");
}

TEST(CandidateScheduler, ProbesWithinAQuarterOfTheTimeThenTriesWhatIsLeft) {
  using enum PurlwickTargetMotionStatus;
  using enum PurlwickSingleEventAttemptStage;
  using enum PurlwickSingleEventScheduleDecision;
  struct Turn {
    int rank;
    PurlwickSingleEventAttemptStage stage;
    PurlwickTargetMotionStatus outcome;
    SolverTicks finished;
    PurlwickSingleEventScheduleDecision decision;
  };
  const Turn turns[] = {{0, Probe, Unreachable, 10, Continue},      {1, Probe, NodeLimit, 20, Continue},
                        {2, Probe, Succeeded, 100, Continue},       {1, Full, NodeLimit, 200, Continue},
                        {2, Full, Succeeded, 300, ValidateSuccess}, {3, Full, Succeeded, 400, ReturnTimeout}};
  // Of the time from 0 to 400, probes get the first 100. Rank 2 ends its probe right at 100, so
  // rank 3 goes without one and is only tried in full. Rank 0 was found unreachable and does not
  // come back.
  PurlwickSingleEventCandidateScheduler scheduler(PurlwickSingleEventScheduleMode::ProbeThenSequential, 4,
                                                  9000, 0, 400);
  SolverTicks now = 0;
  for (const Turn& turn : turns) {
    const auto attempt = scheduler.TryGetNext(now).value();
    EXPECT_EQ(std::tuple(attempt.CandidateRank, attempt.Stage, attempt.NodeLimit),
              std::tuple(turn.rank, turn.stage, turn.stage == Probe ? 256 : 9000));
    now = turn.finished;
    EXPECT_EQ(scheduler.Report(attempt, turn.outcome, 1, now), turn.decision);
  }
  EXPECT_FALSE(scheduler.TryGetNext(now));

  PurlwickSingleEventCandidateScheduler many(PurlwickSingleEventScheduleMode::ProbeThenSequential, 50, 9000,
                                             0, 400);
  // Time stands still at 0 here, so it is the 16 probes of 256 nodes, not the clock, that bring on
  // the full attempts.
  for (int probe = 0; probe < 16; ++probe) many.Report(many.TryGetNext(0).value(), NodeLimit, 256, 0);
  EXPECT_EQ(many.TryGetNext(0)->Stage, Full);
}

}  // namespace
}  // namespace purlwick::test
