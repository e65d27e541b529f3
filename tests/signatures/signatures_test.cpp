// What the solver finds and what the engine allocates, pinned. Each search runs on a fixed board on a work
// clock, so its count of expanded nodes (its signature) is the same in every build and on every machine: a
// change that moves one has changed what the solver does. The engine's steady frames and the solver's
// moves and expansions allocate nothing, and must go on allocating nothing.
//
// The expected values are in expected.txt beside this file; the signatures also stand in docs/solver.md.
// After a change that is meant to move one, write the new figure in both.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <new>
#include <regex>
#include <sstream>

#include "base/files.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/loop/engine.h"
#include "engine/render/draw_list.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/simulator.h"
#include "puzzle/solver/single_event_solver.h"
#include "puzzle/solver/solvability_audit.h"
#include "puzzle/solver/task_motion_solver.h"
#include "puzzle/solver/weighted_a_star.h"
#include "support/busy_frame.h"
#include "support/full_board.h"
#include "support/paths.h"

namespace {
// The allocations made on this thread.
thread_local int64_t allocations = 0;
}  // namespace

void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace purlwick {
namespace {

using Level = std::shared_ptr<const PurlwickSolverLevel>;
using Solver = PurlwickSolveResult (*)(const PurlwickSolverLevel&, const PurlwickCapturedState&,
                                       const PurlwickSolverOptions&, const SearchBudget&);

// name -> value, from lines of "name value"; '#' starts a comment.
std::map<std::string, int64_t> ReadExpected() {
  std::map<std::string, int64_t> values;
  std::ifstream file(test::SourceRoot() / "tests/signatures/expected.txt");
  std::string line;
  while (std::getline(file, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string name;
    int64_t value = 0;
    if (words >> name >> value) values[name] = value;
  }
  return values;
}

const std::map<std::string, int64_t>& Expected() {
  static const std::map<std::string, int64_t> values = ReadExpected();
  return values;
}

void ExpectCount(const std::string& name, int64_t measured) {
  const auto expected = Expected().find(name);
  ASSERT_NE(expected, Expected().end())
      << name << " is missing from expected.txt (measured " << measured << ")";
  EXPECT_EQ(measured, expected->second) << name;
}

struct Search {
  std::string name;
  Solver solve;
  PurlwickSolverOptions options;
};

PurlwickSolveResult RunSearch(const Search& search, const PurlwickSolverLevel& level) {
  WorkClock clock;
  return search.solve(level, level.CreateInitialState(), search.options,
                      SearchBudget(search.options.TimeBudgetMilliseconds, clock));
}

PurlwickSolveResult LightHint(const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
                              const PurlwickSolverOptions& options, const SearchBudget& budget) {
  return PurlwickSingleEventHintSolver::Solve(level, start, options, budget);
}

// The benchmark's two inner searches on the full board: the task search and the flat search, which runs
// out of nodes.
TEST(Signatures, SearchesOnTheFullBoard) {
  const Level level = test::FullBoard();
  const PurlwickSolverOptions options(5000, PurlwickDebugCompleteRouteSolver::FlatFastPathNodeCapacity, 1);
  for (const Search& search : {Search{"full_board.tasks", PurlwickTaskMotionSolver::Solve, options},
                               Search{"full_board.flat", PurlwickWeightedAStar::Solve, options}}) {
    const PurlwickSolveResult result = RunSearch(search, *level);
    ExpectCount(search.name, result.ExpandedNodeCount);
    EXPECT_EQ(EnumName(result.Status), search.name == "full_board.tasks" ? "Solved" : "NodeLimit");
  }
}

// The game's three questions about shipped levels' first boards.
TEST(Signatures, TheGamesSearchesOnShippedLevels) {
  const std::vector<Search> searches = {
      {"hint", LightHint, PurlwickSolverOptions::LightHint()},
      {"dead", PurlwickDeadlockSolver::Solve, PurlwickSolverOptions::DeadlockCheck()},
      {"route", PurlwickDebugCompleteRouteSolver::Solve, PurlwickGlobalSolvabilityAudit::Options()}};
  for (const int number : {12, 50, 150, 290}) {
    const std::string file = Format("content/levels/{0}.json", number);
    const Level level = test::CompileForSolver(MvpLevelLoader::Load(*ReadFile(test::SourceRoot() / file)));
    for (const Search& search : searches) {
      ExpectCount(Format("level{0}.{1}", number, search.name), RunSearch(search, *level).ExpandedNodeCount);
    }
  }
}

// Short walks of legal moves on the full board, meals among them, and a flat search four times as long as
// another: the moves allocate nothing, and the longer search no more than the shorter.
TEST(Signatures, TheSolverAllocatesNothingPerMoveOrExpansion) {
  const Level level = test::FullBoard();
  const PurlwickCapturedState start = level->CreateInitialState();
  PurlwickSolverSimulator simulator(*level);
  PurlwickTransitionSummary summary;
  std::vector<uint8_t> state = start.Bytes, next = state;
  Random random(1);
  std::vector<std::vector<PurlwickSolverAction>> walks(50);
  std::vector<PurlwickSolverAction> legal;
  for (auto& walk : walks) {
    for (state = start.Bytes; walk.size() < 20;
         simulator.TryApplyAction(state, state, walk.back(), summary)) {
      simulator.EnumerateLegalActions(state, legal);
      walk.push_back(random.Pick(legal));
    }
  }
  int moves = 0;
  const int64_t before = allocations;
  for (const auto& walk : walks) {
    state = start.Bytes;
    for (const auto& action : walk) {
      moves += simulator.TryApplyAction(state, next, action, summary);
      state.swap(next);
    }
  }
  const int64_t allocated = allocations - before;
  EXPECT_EQ(moves, 1000);
  ExpectCount("simulator.allocations", allocated);

  const auto allocations_of = [&](int nodes) {
    const int64_t from = allocations;
    const Search flat{"flat", PurlwickWeightedAStar::Solve, PurlwickSolverOptions(5000, nodes, 1)};
    EXPECT_EQ(RunSearch(flat, *level).ExpandedNodeCount, nodes);
    return allocations - from;
  };
  const int64_t shorter = allocations_of(20'000);
  const int64_t longer = allocations_of(80'000);
  ExpectCount("flat_search.allocations_per_expansion", longer - shorter);
}

// The benchmark's busy frames, after the warm-up, updated and turned into a draw list.
TEST(Signatures, SteadyFramesAllocateNothing) {
  struct Scene {
    std::string name;
    void (*build)(test::MemoryAssets&);
  };
  for (const Scene& scene :
       {Scene{"busy", test::BuildScene}, Scene{"hidden_page", test::BuildSceneAndHiddenPage},
        Scene{"moving_ui", test::BuildMovingUi}, Scene{"still_ui", test::BuildStillUi}}) {
    test::MemoryAssets assets;
    Engine engine({.headless = true});
    scene.build(assets);
    // Two seconds, over which every tween has turned back at least once; then one more.
    for (int i = 0; i < 120; ++i) {
      engine.Step();
      engine.BuildDrawList();
    }
    const int64_t before = allocations;
    for (int i = 0; i < 60; ++i) {
      engine.Step();
      engine.BuildDrawList();
    }
    const int64_t allocated = allocations - before;
    ExpectCount("frame." + scene.name + ".allocations", allocated);
  }
}

// The solver's manual lists each signature, as this test knows it.
TEST(Signatures, TheSolversManualListsTheSame) {
  const std::string manual = *ReadFile(test::SourceRoot() / "docs/solver.md");
  const std::regex row(R"(\| `([a-z0-9_.]+)` \| ([0-9,]+) \|)");
  std::map<std::string, int64_t> listed;
  for (auto match = std::sregex_iterator(manual.begin(), manual.end(), row); match != std::sregex_iterator();
       ++match) {
    std::string digits = (*match)[2];
    std::erase(digits, ',');
    listed[(*match)[1]] = std::stoll(digits);
  }
  std::map<std::string, int64_t> signatures;
  for (const auto& [name, value] : Expected()) {
    if (!name.ends_with("allocations") && !name.ends_with("allocations_per_expansion"))
      signatures[name] = value;
  }
  EXPECT_EQ(listed, signatures);
}

}  // namespace
}  // namespace purlwick
