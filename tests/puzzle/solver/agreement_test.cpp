// The solver has its own copy of the rules. These tests hold it to the real ones on random boards.
// PURLWICK_AGREEMENT_SCALE=100 runs that many times as many.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "base/debug_utility.h"
#include "compiled_board.h"
#include "puzzle/rules/headless_player.h"
#include "puzzle/rules/snapshot_json.h"
#include "puzzle/solver/engine_route.h"
#include "puzzle/solver/geometry_stepper.h"
#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/simulator.h"
#include "puzzle/solver/single_event_solver.h"
#include "puzzle/solver/solver_adapter.h"
#include "random_board.h"

namespace purlwick::test {
namespace {

using Bytes = std::vector<uint8_t>;

class Agreement : public testing::Test {
 protected:
  Agreement() { DebugUtility::OpenLog = false; }

  // Without the variable the count stays as given, and with 100 the 700 boards of the first test
  // become 70,000. Text that is not a number reads as 0.
  static int Scaled(int boards) {
    const char* scale = std::getenv("PURLWICK_AGREEMENT_SCALE");
    return boards * (scale ? std::atoi(scale) : 1);
  }
};

// The fast step must either defer to the simulator or do exactly what it does.
void ExpectStepperAgrees(const PurlwickSolverLevel& level, const Bytes& before, int piece,
                         PurlwickSolverDirection direction, const Bytes* after) {
  PurlwickMotionGeometryStepper stepper(level);
  stepper.PrepareNode(before);
  Bytes stepped(before.size());
  const auto step = stepper.TryPreparedStep(before, stepped, piece, direction);
  // `after` is null when the simulator refused the move. Only the two statuses that claim an
  // answer are checked, and any other one passes as leaving the move to the simulator.
  if (step == PurlwickMotionGeometryStepStatus::Blocked) EXPECT_FALSE(after);
  if (step == PurlwickMotionGeometryStepStatus::Applied) EXPECT_TRUE(after && *after == stepped);
}

using Tally = std::map<std::string, int>;

// Plays the same random moves on both, comparing the whole board after each.
void WalkTogether(const MvpLevelConfig& config, Random& random, Tally& seen) {
  HeadlessPlayer player(config);
  MvpLevelRuntime& runtime = player.Runtime();
  std::optional<PurlwickSolverAdapter> adapter;
  Bytes state;
  for (int move = 0; move < 120 && !player.Won(); ++move) {
    // A session may be made at any point of a game.
    if (move % 60 == 0) {
      std::string error;
      adapter = PurlwickSolverAdapter::TryCreate(config, runtime, error);
      ASSERT_TRUE(adapter) << error;
      // An adapter is made from the board as it stands at move 0 and again at move 60. The state
      // must come from the new level, since the bytes of the earlier one belong to another
      // compilation.
      state = adapter->Level()->CreateInitialState().Bytes;
    }
    const PurlwickSolverLevel& level = *adapter->Level();
    // Most moves on a crowded board are refused, so every other one is drawn from the legal ones.
    PurlwickSolverSimulator simulator(level);
    std::vector<PurlwickSolverAction> actions;
    simulator.EnumerateLegalActions(state, actions);
    // Even moves draw from the legal actions if there are any. Odd ones pair any piece with any
    // direction, which tests that both sides refuse the same moves.
    const PurlwickSolverAction action =
        move % 2 == 0 && !actions.empty()
            ? random.Pick(actions)
            : PurlwickSolverAction{random.Pick(level.Pieces()).Id, random.Pick(kSolverDirections)};
    const RouteStep step = RouteStep::Move(action.PieceId, ToOffset(action.Direction));

    Bytes next(state.size());
    PurlwickTransitionSummary summary;
    const bool legal = simulator.TryApplyAction(state, next, action, summary);
    ASSERT_EQ(legal, player.Play(step)) << FormatRouteStep(step) << '\n'
                                        << WriteSnapshotJson(runtime.BuildSnapshotConfig());
    ExpectStepperAgrees(level, state, level.GetPieceIndex(action.PieceId), action.Direction,
                        legal ? &next : nullptr);
    if (!legal) continue;
    state = next;
    ASSERT_EQ(state, adapter->TryCapture(runtime).State.Bytes)
        << FormatRouteStep(step) << '\n'
        << WriteSnapshotJson(runtime.BuildSnapshotConfig());
    ASSERT_EQ(StateView(level, state).IsSolved(), player.Won());

    // Adding even a zero creates the entry. An event that never happened is thus in the tally with
    // 0 and fails the floor of 5 in the first test, where a missing entry would go unnoticed.
    seen["chains of meals"] += summary.ConsumedCatCount > 2;
    seen["unlocks"] += summary.UnlockedPieceCount;
    seen["opened crates"] += summary.OpenedCrateCount;
    seen["inner layers"] += summary.ClearedInnerLayerCount;
    seen["released groups"] += summary.ReleasedCombinedGroupCount;
    seen["wins"] += player.Won();
  }
}

TEST_F(Agreement, SimulatorSettlesOnTheEnginesBoard) {
  Tally seen;
  // An ASSERT in WalkTogether ends only that function, so HasFailure is what stops this loop at
  // the first board that disagrees.
  for (int seed = 1; seed <= Scaled(700) && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random random(seed);
    WalkTogether(RandomBoard(random, random.Range(4, 7), random.Range(4, 6), random.Range(3, 8)), random,
                 seen);
  }
  // Agreeing on boards where nothing happens would show nothing.
  for (const auto& [event, count] : seen) EXPECT_GE(count, 5) << event;
}

TEST_F(Agreement, AlsoInCornersThatRandomBoardsSeldomReach) {
  // Piece 1 stands on a trigger of the tower, which piece 2 can walk up to.
  MvpLevelConfig tower = OpenBoard(5, 1);
  AddPiece(tower, {0, 0}, kRed, 2);
  AddPiece(tower, {3, 0}, kRed, 3);
  AddTower(tower, {1, 0}, {kRed, kRed, kRed, kRed, kRed});

  std::map<std::string, MvpLevelConfig> boards;
  // Each of these boards is a copy of the tower, then altered. The references stay good while more
  // boards are added, since a std::map does not move its elements.
  auto& unlocked = boards["the dispenser's own cat unlocks a rival, so that it owes two feeds"] = tower;
  Lock(unlocked.pieces[0], kBlue, 1);
  // A feed to piece 2 brings the blue key that frees piece 1, which already stands on a trigger
  // and wants red cats too.
  GiveKey(unlocked.dispensers[0].cats[0], kBlue);

  auto& revealed = boards["a crate opens over a piece on a trigger"] = tower;
  AddCrate(revealed, {0, 0}, 1);
  revealed.pieces[1].color = kBlue;
  AddCat(revealed, {4, 0}, kBlue).hasHand = true;

  auto& two_lids = boards["the first of two crates frees a piece"] = OpenBoard(3, 3);
  AddPiece(two_lids, {0, 0}, kRed, 1, {{0, 0}, {1, 0}});
  AddPiece(two_lids, {0, 2}, kBlue, 1);
  AddCrate(two_lids, {0, 0}, 1);
  // There is one cat with a hand, enough for the crate of 1 but not for the crate of 9, which
  // stays over the other cell of piece 1.
  AddCrate(two_lids, {1, 0}, 9);
  AddCat(two_lids, {0, 1}, kBlue).hasHand = true;

  auto& group = boards["a gated group member follows its fellow over a cat"] = OpenBoard(3, 1);
  AddPiece(group, {0, 0}, kRed, 1).catGates = {{{0, 0}, static_cast<CatGateDirection>(15)}};
  AddStone(group, {1, 0});
  AddCat(group, {1, 0}, kRed);
  // The stone is piece 2 and covers the cat at (1, 0). One step right takes the stone to (2, 0)
  // and piece 1 onto the cat.
  group.combinedGroups.push_back({1, {1, 2}});

  for (const auto& [name, config] : boards) {
    SCOPED_TRACE(name);
    Random random(1);
    Tally seen;
    for (int walk = 0; walk < 5; ++walk) WalkTogether(config, random, seen);
  }
  EXPECT_EQ(CompiledBoard(group).Solve<PurlwickDeadlockSolver>(PurlwickSolverOptions::DeadlockCheck()).Status,
            PurlwickSolveStatus::Solved);
}

// Every state reachable by legal moves, with no pruning. Nothing when there are too many.
std::optional<bool> CanBeWon(const PurlwickSolverLevel& level, const Bytes& start) {
  constexpr size_t kMostStates = 1500;
  PurlwickSolverSimulator simulator(level);
  std::set<Bytes> visited = {start};
  // The stack points into `visited`, which works because a std::set does not move its elements.
  // For the same reason `state` outlives the pop_back below.
  std::vector<const Bytes*> stack = {&*visited.begin()};
  std::vector<PurlwickSolverAction> actions;
  while (!stack.empty() && visited.size() < kMostStates) {
    const Bytes& state = *stack.back();
    stack.pop_back();
    if (StateView(level, state).IsSolved()) return true;
    simulator.EnumerateLegalActions(state, actions);
    for (const auto& action : actions) {
      Bytes next(state.size());
      PurlwickTransitionSummary summary;
      simulator.TryApplyAction(state, next, action, summary);
      // Only a state not seen before is pushed, so none is expanded twice and going back and forth
      // cannot keep the search alive.
      if (const auto [at, is_new] = visited.insert(std::move(next)); is_new) stack.push_back(&*at);
    }
  }
  // An empty stack means that every reachable state was expanded without a win, which proves the
  // board dead. States left on it mean that the cap of 1500 was reached first and nothing is
  // proved.
  return stack.empty() ? std::optional(false) : std::nullopt;
}

TEST_F(Agreement, RoutesWinOnTheEngineAndVerdictsMatchExhaustiveSearch) {
  int winnable = 0;
  int dead = 0;
  const PurlwickSolverOptions options(100, 4000, 1.5f);
  for (int seed = 1; seed <= Scaled(400); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random random(seed);
    const MvpLevelConfig config = RandomBoard(random, 4, random.Range(3, 5), random.Range(1, 4));
    std::string error;
    const auto level = PurlwickSolverLevel::TryCompile(config, error);
    ASSERT_TRUE(level) << error;
    const PurlwickCapturedState start = level->CreateInitialState();
    const std::optional<bool> can_win = CanBeWon(*level, start.Bytes);
    if (!can_win) continue;
    ++(*can_win ? winnable : dead);

    WorkClock clock;
    // Each solver gets a budget of its own, on a work clock instead of real time, so a busy
    // machine does not change the verdict.
    const auto budget = [&] { return SearchBudget(10'000, clock); };
    const auto route = PurlwickDebugCompleteRouteSolver::Solve(*level, start, options, budget());
    const auto check = PurlwickDeadlockSolver::Solve(*level, start, options, budget());
    const auto expected =
        *can_win ? PurlwickSolvabilityVerdict::Solved : PurlwickSolvabilityVerdict::ConfirmedUnsolvable;
    EXPECT_EQ(VerdictOf(route), expected) << WriteSnapshotJson(config);
    EXPECT_EQ(VerdictOf(check), expected) << WriteSnapshotJson(config);

    for (const auto& result : {route, check}) {
      HeadlessPlayer player(config);
      // The adapter is made before the route is played, from the same start that the solver
      // searched, so that its hash can be compared with the solver's.
      const auto adapter = PurlwickSolverAdapter::TryCreate(config, player.Runtime(), error);
      EXPECT_TRUE(player.Play(ToEngineRoute(result.Route)));
      EXPECT_EQ(player.Won(), *can_win);
      if (result.HasHint())
        EXPECT_EQ(result.RouteStateHashes.back(), adapter->TryCapture(player.Runtime()).State.Hash);
    }

    const auto hint = PurlwickSingleEventHintSolver::Solve(*level, start, options, budget());
    // A hint may be missing even on a winnable board, so its absence is let pass below, but a
    // failed validation is not.
    EXPECT_NE(hint.Status, PurlwickSolveStatus::ValidationFailed) << hint.Error;
    if (!hint.HasHint()) continue;
    HeadlessPlayer player(config);
    std::vector<std::pair<int, int>> meals;
    const Connection listening = player.Runtime().CatConsumed.Connect([&](const CatConsumedEvent& meal) {
      meals.emplace_back(meal.piece ? meal.piece->Id() : 0, meal.cat.Id());
    });
    EXPECT_TRUE(player.Play(ToEngineRoute(hint.Route)));
    ASSERT_FALSE(meals.empty());
    // Only the first meal has to be the promised one, since others may follow it in the same
    // chain.
    EXPECT_EQ(meals.front(), std::pair(hint.SingleEventSelectedPieceId, hint.SingleEventSelectedCatId));
  }
  // Both kinds of board must turn up often enough, or one of the two verdicts would hardly be
  // tested.
  EXPECT_GE(winnable, 40);
  EXPECT_GE(dead, 40);
}

}  // namespace
}  // namespace purlwick::test
