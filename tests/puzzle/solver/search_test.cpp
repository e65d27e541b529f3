/*
 * Runs the route searches and their helpers on small hand-built boards and pins exact estimates,
 * statuses, routes, error texts and trace strings. A board is compiled into a level and a packed
 * state, and the estimator, simulator, planner, validator and solvers all work from that pair. How
 * a search ended matters as much as its route, because a proof that a board is dead must stay
 * distinct from running out of nodes or time. Several expectations hold only for the node limits
 * and weights given beside them.
 */
#include <gtest/gtest.h>

#include "compiled_board.h"
#include "puzzle/solver/feasibility.h"
#include "puzzle/solver/motion_planner.h"
#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/route_validator.h"
#include "puzzle/solver/task_motion_solver.h"
#include "puzzle/solver/task_ranking.h"
#include "puzzle/solver/weighted_a_star.h"
#include "random_board.h"

namespace purlwick::test {
namespace {

using enum PurlwickSolverDirection;
using enum PurlwickSolveStatus;
using Options = PurlwickSolverOptions;
using Actions = std::vector<PurlwickSolverAction>;

// An empty result means that the starting state is dead, so callers have to keep it apart from a
// merely large number.
std::optional<int> Estimate(const MvpLevelConfig& config) {
  const CompiledBoard board(config);
  return PurlwickSolverFeasibility(*board.level).TryEstimateLowerBound(board.state.Bytes);
}

TEST(Feasibility, OnlyAFailedMatchingIsDead) {
  MvpLevelConfig config = OpenBoard(4, 4);
  AddPiece(config, {0, 0}, kRed, 2);
  AddCat(config, {0, 3}, kRed);
  AddCat(config, {1, 1}, kBlue);
  EXPECT_FALSE(Estimate(config));
  AddCardBox(config, {3, 0}, DispenserDirection::Left, {kBlue, kRed});
  // The cat at (0, 3) is 3 steps away. The box faces left from (3, 0), so its red cat comes out 2
  // steps away, at (2, 0).
  EXPECT_EQ(Estimate(config), 3 + 2);
  // Held to column 0, the piece still reaches the cat at (0, 3) but nothing from the box, so its
  // second cat is lost again.
  config.pieces[0].orientationConstraint = MovementConstraint::Vertical;
  EXPECT_FALSE(Estimate(config));

  MvpLevelConfig far = OpenBoard(254, 1);
  AddPiece(far, {0, 0}, kRed, 5);
  for (int x = 249; x < 254; ++x) AddCat(far, {x, 0}, kRed);
  // The five distances, 249 to 253, add up to 1255, yet the estimate stays at 999. A figure that
  // high must not be read as dead, which is why the same board is also solved.
  EXPECT_EQ(Estimate(far), 999);
  EXPECT_EQ(CompiledBoard(far).Solve<PurlwickWeightedAStar>(Options::DeadlockCheck()).Status, Solved);
}

TEST(Feasibility, AStuckGreedyAssignmentIsNotDead) {
  // The row's piece takes the nearer cat, which the column's piece cannot do without.
  MvpLevelConfig config = OpenBoard(6, 6);
  AddPiece(config, {0, 0}, kRed, 1).orientationConstraint = MovementConstraint::Horizontal;
  AddPiece(config, {1, 5}, kRed, 2).orientationConstraint = MovementConstraint::Vertical;
  for (Cell at : {Cell{1, 0}, Cell{5, 0}, Cell{1, 3}}) AddCat(config, at, kRed);
  // A full assignment exists: the row's piece takes (5, 0), and the column's takes (1, 3) and (1,
  // 0). The estimate must therefore hold a value, even though taking the nearest cat first leaves
  // the column's piece one short.
  EXPECT_EQ(Estimate(config), 999);
}

TEST(Feasibility, TheShortcutForPlainMovesGivesTheFullEstimate) {
  Random random(5);
  for (int i = 0; i < 100; ++i) {
    const CompiledBoard parent(RandomBoard(random, 6, 6, 4));
    PurlwickSolverFeasibility shortcut(*parent.level);
    PurlwickSolverFeasibility full(*parent.level);
    PurlwickSolverSimulator simulator(*parent.level);
    // The shortcut works from the parent prepared here, so this has to come before the children
    // are estimated. The full estimate runs on an instance of its own and cannot disturb what was
    // prepared.
    shortcut.PrepareParent(parent.state.Bytes);
    Actions actions;
    simulator.EnumerateLegalActions(parent.state.Bytes, actions);
    for (const auto& action : actions) {
      auto child = parent.state.Bytes;
      PurlwickTransitionSummary move;
      // The copy serves as both source and destination, so the action is applied in place and the
      // parent stays intact for the next one.
      simulator.TryApplyAction(child, child, action, move);
      // The two estimates are compared only after plain displacements. Moves with an irreversible
      // change are outside what the shortcut promises.
      if (!move.HasIrreversibleChange())
        EXPECT_EQ(shortcut.EstimateAfterDisplacement(child), full.EstimateLowerBound(child));
    }
  }
}

// The piece needs both cats of the corridor. Four steps right eat cat 2 at (2, 0) on the second
// step and cat 1 at (4, 0) on the fourth, so prefixes of one route can pass or fail each kind of
// check.
TEST(RouteValidator, NamesTheStepThatFails) {
  using Validator = PurlwickRouteValidator;
  MvpLevelConfig config = Corridor(5);
  config.pieces[0].catsRequired = 2;
  AddCat(config, {2, 0}, kRed);
  const CompiledBoard board(config);
  const auto& [level, start] = board;
  const Actions route(4, {1, Right});
  const auto first = [&](size_t count) { return std::span(route).first(count); };

  const auto whole = Validator::ValidateAndCompress(*level, start, route);
  ASSERT_TRUE(whole) << whole.Error;
  auto hashes = whole.StateHashes;
  const auto hashes_to = [&](size_t count) { return std::span(hashes).first(count); };
  EXPECT_TRUE(Validator::ValidatePrefix(*level, start, first(3), hashes_to(3)));
  EXPECT_TRUE(Validator::ValidateEventPrefix(*level, start, route, hashes));
  // This check wants the first meal exactly on the last step, so two steps pass and the whole
  // route is refused further down. The event check above accepts the whole route in spite of its
  // earlier meal.
  EXPECT_TRUE(Validator::ValidateConsumedCatPrefix(*level, start, first(2), hashes_to(2)));

  const auto meal = Validator::TryBuildConsumedCatPrefix(*level, start, route);
  EXPECT_EQ(std::tuple(meal.Route.size(), meal.ConsumedCatId, meal.Solved), std::tuple(2u, 2, false));
  // A hash at index i belongs to the state after step i + 1, so the state after the two-step meal
  // matches index 1.
  EXPECT_EQ(meal.FinalState.Hash, hashes[1]);

  EXPECT_EQ(Validator::ValidateAndCompress(*level, start, first(3)).Error, "路线执行完成后仍有未完成目标。");
  EXPECT_EQ(Validator::ValidateAndCompress(*level, start, Actions{{1, Right}, {1, Up}}).Error,
            "第 2 步动作非法。");
  EXPECT_EQ(Validator::ValidateEventPrefix(*level, start, first(3), hashes_to(3)).Error,
            "事件前缀最后一步没有吃子或障碍进展。");
  EXPECT_EQ(Validator::ValidateConsumedCatPrefix(*level, start, route, hashes).Error,
            "吃 Cat 前缀在最后一步之前已经消费 Cat。");
  EXPECT_EQ(Validator::TryBuildConsumedCatPrefix(*level, start, first(1)).Error, "规划路线没有消费 Cat。");
  // Spoiled last, because the spans handed out by hashes_to look into this same vector. Index 1 is
  // reported as step 2, since the messages count steps from one.
  ++hashes[1];
  EXPECT_EQ(Validator::ValidateAndCompress(*level, start, route, hashes).Error, "第 2 步状态哈希不一致。");

  // Only neighbouring steps with the same piece and direction merge. The last step up stays a
  // segment of its own, because joining it to the first two would change the order of moves.
  EXPECT_EQ(Validator::Compress(Actions{{5, Up}, {5, Up}, {5, Left}, {6, Left}, {5, Up}}),
            (std::vector<PurlwickHintSegment>{{5, Up, 2}, {5, Left, 1}, {6, Left, 1}, {5, Up, 1}}));
}

TEST(WeightedAStar, OnlyASearchThatGaveNothingUpProvesABoardDead) {
  const CompiledBoard board(RopedOff(1));
  const auto roomy = board.Solve<PurlwickWeightedAStar>({1000, 4000, 1.5f});
  EXPECT_EQ(roomy.Status, Unsolvable);
  EXPECT_EQ(roomy.UnsolvabilityProof, "flat-exhaustive");

  // The same dead board with 50 nodes instead of 4000 ends undecided: stopping at the limit leaves
  // states unseen, so the verdict has to stay Unknown.
  const auto cramped = board.Solve<PurlwickWeightedAStar>({1000, 50, 1.5f});
  EXPECT_EQ(cramped.Status, NodeLimit);
  EXPECT_EQ(VerdictOf(cramped), PurlwickSolvabilityVerdict::Unknown);
  EXPECT_EQ(CompiledBoard(RopedOff(6)).Solve<PurlwickWeightedAStar>({1, 100'000, 1.5f}).Status, Timeout);
}

TEST(WeightedAStar, TheFallbackStopsAtTheMostTellingEvent) {
  MvpLevelConfig config = OpenBoard(3, 3);
  AddPiece(config, {0, 0}, kRed, 2);
  AddPiece(config, {0, 2}, kBlue, 1);
  AddCat(config, {1, 0}, kRed);
  AddCat(config, {2, 0}, kRed);
  AddCat(config, {1, 2}, kBlue);
  const auto result = CompiledBoard(config).Solve<PurlwickWeightedAStar>(Options::RuntimeDefault());
  // One step right finishes the blue piece, while one step of the red piece eats only the first of
  // its two cats. The route ends at the stronger event and does not go on to a full solution.
  EXPECT_EQ(result.Status, EventPrefix);
  EXPECT_EQ(result.Route, (Actions{{2, Right}}));
  EXPECT_EQ(CompiledBoard(Corridor(4)).Solve<PurlwickWeightedAStar>(Options::RuntimeDefault()).Status,
            Solved);
}

TEST(WeightedAStar, ContinuingFindsTheShorterRoute) {
  // The estimate draws the piece to the three cats on its right, though the left one should come first.
  MvpLevelConfig config = OpenBoard(9, 1);
  AddPiece(config, {2, 0}, kRed, 4);
  for (int x : {0, 6, 7, 8}) AddCat(config, {x, 0}, kRed);
  const CompiledBoard board(config);
  // Going right first costs 6 steps to the cat at 8 and 8 back to the one at 0, 14 in all. Left
  // first costs 2 + 8 = 10, the length that the continued search must reach.
  EXPECT_GT(board.Solve<PurlwickWeightedAStar>({1000, 1000, 3.5f}).Route.size(), 10u);
  EXPECT_EQ(board.Solve<PurlwickWeightedAStar>({1000, 1000, 3.5f, true}).Route.size(), 10u);
}

TEST(Searches, StopWhenCancelledAndRefuseAForeignState) {
  const CompiledBoard board(Corridor(4));
  CancellationSource source;
  source.Cancel();
  for (auto solve : {PurlwickWeightedAStar::Solve, PurlwickTaskMotionSolver::Solve,
                     PurlwickDeadlockSolver::Solve, PurlwickDebugCompleteRouteSolver::Solve}) {
    const Options options = Options::DeadlockCheck();
    EXPECT_EQ(
        solve(*board.level, board.state, options, SearchBudget(60'000, SolverClock::Steady(), source.Token()))
            .Status,
        Stale);
    // This budget carries no cancelled token, so the refusal comes from the empty state and not
    // from the cancellation tested above.
    EXPECT_EQ(solve(*board.level, {}, options, SearchBudget(60'000)).Status, InvalidState);
  }
  EXPECT_THROW(Options(1, 2, 0.99f), std::out_of_range);
}

TEST(MotionPlanner, WidensRingByRingAndSaysWhatHeldItBack) {
  // The stone in the way can only step down once the file of stones below it has made room.
  MvpLevelConfig config = OpenBoard(3, 6);
  AddPiece(config, {0, 0}, kRed, 1);
  AddCat(config, {2, 0}, kRed);
  for (int y = 0; y < 5; ++y) AddStone(config, {1, y}).orientationConstraint = MovementConstraint::Vertical;
  // Without these walls the piece could walk round the stones through the free cell (1, 5), and no
  // stone would have to move.
  for (int y = 1; y < 6; ++y) AddWall(config, {0, y});
  const CompiledBoard board(config);
  PurlwickTargetMotionPlanner planner(*board.level, 1000);
  const auto plan = [&](int nodes, int rings) {
    return planner.Plan(board.state.Bytes, {0, nodes, rings}, SearchBudget(60'000));
  };

  // Five stones must shift, the lowest first, so four rings leave the last one out and nothing can
  // move. The status is NodeLimit although nodes remain, and the two flags tell the cases apart.
  const auto narrow = plan(1000, 4);
  EXPECT_EQ(narrow.Status, PurlwickTargetMotionStatus::NodeLimit);
  EXPECT_TRUE(narrow.RelevantScopeIncomplete && !narrow.NodeBudgetExhausted);
  EXPECT_TRUE(plan(2, 5).NodeBudgetExhausted);
  // Five stone steps and two steps of the piece make seven.
  EXPECT_EQ(plan(1000, 5).Actions.size(), 7u);
  // The task search starts at three rings and has to widen by itself.
  EXPECT_EQ(board.Solve<PurlwickTaskMotionSolver>(Options::DeadlockCheck()).Status, Solved);
}

TEST(TaskSearch, RanksAMealThatFreesCatsAboveANearerOne) {
  MvpLevelConfig config = OpenBoard(6, 3);
  AddPiece(config, {0, 0}, kRed, 9);
  Lock(AddPiece(config, {0, 2}, kBlue, 2), kYellow, 1);
  AddCat(config, {1, 0}, kRed);
  GiveKey(AddCat(config, {5, 0}, kRed), kYellow);
  AddCat(config, {1, 2}, kBlue);
  AddCat(config, {2, 2}, kBlue);
  AddCardBox(config, {3, 2}, DispenserDirection::Up, {kRed, kRed, kRed, kRed});
  const CompiledBoard board(config);

  std::vector<std::pair<int, float>> ranking;
  for (const auto& task :
       TaskRanking(*board.level).BuildCandidates(board.state.Bytes, SearchBudget(60'000))) {
    ranking.emplace_back(task.CatIndex, task.Score);
  }
  // The second addend is the walk: 5 to the key's cat, 4 to the cell above the box and 1 to the
  // nearest cat. Lower scores come first. The blue cats are missing from the list because their
  // piece is still locked.
  EXPECT_EQ(ranking, (std::vector<std::pair<int, float>>{{1, -225 + 5}, {4, -4.5f + 4}, {0, 1}}));
}

TEST(TaskSearch, DepartsFromTheRankingWhenItLeadsNowhere) {
  // The free piece is nearest to the only cat that the other can reach.
  MvpLevelConfig config = OpenBoard(5, 3);
  AddPiece(config, {4, 1}, kRed, 1);
  AddPiece(config, {0, 0}, kRed, 1).orientationConstraint = MovementConstraint::Horizontal;
  AddCat(config, {4, 0}, kRed);
  AddCat(config, {0, 2}, kRed);
  const auto result = CompiledBoard(config).Solve<PurlwickTaskMotionSolver>(Options::DeadlockCheck());
  EXPECT_EQ(result.Status, Solved);
  // The free piece has to leave (4, 0), one step away, for (0, 2), five steps away. The whole
  // trace is compared, so a change in search order or caching shows up here even if the board is
  // still solved.
  EXPECT_EQ(result.HierarchicalTrace,
            "task-motion,disc=1,taskOrderComplete=False,motionCalls=3,motionFailures=0,motionCacheHits=1,"
            "memoHits=0");
}

TEST(DeadlockCheck, AWalledOffCatIsAProofOnlyWhenItIsNeeded) {
  MvpLevelConfig config = Corridor(5);
  AddWall(config, {3, 0});
  const auto needed = CompiledBoard(config).Solve<PurlwickDeadlockSolver>(Options::DeadlockCheck());
  EXPECT_EQ(VerdictOf(needed), PurlwickSolvabilityVerdict::ConfirmedUnsolvable);
  EXPECT_EQ(needed.UnsolvabilityProof, "static-unreachable-cat:cat=1,color=Red_01,cell=(4,0)");

  // The piece needs one cat, so with this one in reach the cat behind the wall is surplus and
  // proves nothing.
  AddCat(config, {2, 0}, kRed);
  EXPECT_EQ(CompiledBoard(config).Solve<PurlwickDeadlockSolver>(Options::DeadlockCheck()).Status, Solved);
}

// A cat is eaten when a piece moves onto it, not when the two start on the same cell, so the
// shortest route leaves the cell and returns.
TEST(DeadlockCheck, APieceMayStepOffACatAndBackOn) {
  MvpLevelConfig config = Corridor(2);
  config.cats[0].position = config.pieces[0].position;
  EXPECT_EQ(CompiledBoard(config).Solve<PurlwickDeadlockSolver>(Options::DeadlockCheck()).Route,
            (Actions{{1, Right}, {1, Left}}));
}

TEST(Pipelines, HandOverWhenTheFirstSearchIsInconclusive) {
  // The trace must show both stages: the task search goes first, and the flat search still runs
  // after it before the verdict is given.
  const auto dead = CompiledBoard(RopedOff(1)).Solve<PurlwickDeadlockSolver>(Options::DeadlockCheck());
  EXPECT_EQ(VerdictOf(dead), PurlwickSolvabilityVerdict::ConfirmedUnsolvable);
  EXPECT_TRUE(dead.HierarchicalTrace.starts_with(
      "deadlock-hierarchy-first:task-motion,disc=6,taskOrderComplete=True"));
  EXPECT_TRUE(dead.HierarchicalTrace.ends_with(";flat-fallback"));

  // Too few nodes for single steps, but a slide takes only one.
  const auto route = CompiledBoard(Corridor(30)).Solve<PurlwickDebugCompleteRouteSolver>({1000, 8, 3.5f});
  EXPECT_EQ(route.Segments, (std::vector<PurlwickHintSegment>{{1, Right, 29}}));
  EXPECT_TRUE(route.UsedHierarchicalSearch);
  EXPECT_GT(route.EvictedNodeCount, 0);
}

}  // namespace
}  // namespace purlwick::test
