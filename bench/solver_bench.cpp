// The solver's speed: the simulator and the two inner searches on a full board, then the game's three
// requests over the shipped levels. PURLWICK_BENCH_LEVELS names another folder of levels.
//
// `signature` is a total of expanded nodes, on a work clock. An optimisation must leave it as it was.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "base/files.h"
#include "base/random.h"
#include "base/time.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/route.h"
#include "puzzle/solver/audit_run.h"
#include "puzzle/solver/difficulty_metrics.h"
#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/simulator.h"
#include "puzzle/solver/single_event_solver.h"
#include "puzzle/solver/task_motion_solver.h"
#include "puzzle/solver/weighted_a_star.h"
#include "support/full_board.h"
#include "support/paths.h"

namespace {
// Counts calls, not bytes, for the whole process. A benchmark reads it before and after the work
// and keeps the difference, so whatever runs between the two reads is counted, on any thread;
// hence the atomic.
std::atomic<int64_t> allocations = 0;
}

// Replaces the global operator new for the whole program, so containers inside the solver are
// counted too. The default array form ends up here as well; the over-aligned forms do not.
void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
// Both forms must be replaced along with operator new, since its memory comes from malloc and has
// to go back through free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace purlwick {
namespace {

using Level = std::shared_ptr<const PurlwickSolverLevel>;
using Solver = PurlwickSolveResult (*)(const PurlwickSolverLevel&, const PurlwickCapturedState&,
                                       const PurlwickSolverOptions&, const SearchBudget&);

Level Compile(const MvpLevelConfig& config) { return test::CompileForSolver(config); }

// On Linux ru_maxrss is in kilobytes and is the highest the process has ever reached. It never
// falls, so a benchmark that runs after a hungrier one reports at least that one's peak.
double PeakMegabytes() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Legal moves only, meals among them: a refusal costs much less.
void SimulatorMoves(benchmark::State& bench) {
  const Level level = test::FullBoard();
  const PurlwickCapturedState start = level->CreateInitialState();
  PurlwickSolverSimulator simulator(*level);
  PurlwickTransitionSummary summary;
  std::vector<uint8_t> state = start.Bytes;
  std::vector<uint8_t> next = state;

  // Short walks, so that the board stays full.
  Random random(1);
  // The fixed seed makes the walks the same in each run: 200 walks of 20 moves, 4000 moves for
  // each pass of the timed loop.
  std::vector<std::vector<PurlwickSolverAction>> walks(200);
  std::vector<PurlwickSolverAction> legal;
  for (auto& walk : walks) {
    // The loop's last clause plays the action just added, in place, so the next legal moves are
    // listed from the board after it. Each walk starts again from the first board.
    for (state = start.Bytes; walk.size() < 20;
         simulator.TryApplyAction(state, state, walk.back(), summary)) {
      simulator.EnumerateLegalActions(state, legal);
      walk.push_back(random.Pick(legal));
    }
  }

  int64_t moves = 0;
  int64_t allocated = 0;
  for (auto _ : bench) {
    const int64_t before = allocations;
    for (const auto& walk : walks) {
      // Copies into a buffer that already has the room, so that going back to the start adds
      // nothing to the allocation count.
      state = start.Bytes;
      for (const auto& action : walk) {
        // Adds 1 for a move that was played. The result goes into `next` and the swap makes it the
        // input of the following move without copying the board.
        moves += simulator.TryApplyAction(state, next, action, summary);
        state.swap(next);
      }
    }
    allocated += allocations - before;
  }
  // Both totals run over all passes: the moves become a rate per second, while `allocations` is
  // left as a sum and so grows with the number of passes unless it is zero.
  bench.SetItemsProcessed(moves);
  bench.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(SimulatorMoves);

// `allocations` is for the whole search: set-up, a few for each meal planned, and none per expansion.
void FullBoardSearch(benchmark::State& bench, Solver solve, float weight) {
  const Level level = test::FullBoard();
  const PurlwickSolverOptions options(5000, PurlwickDebugCompleteRouteSolver::FlatFastPathNodeCapacity,
                                      weight);
  int64_t expanded = 0;
  for (auto _ : bench) {
    // A new clock for each search, so that none starts with part of its budget already spent by
    // the one before.
    WorkClock clock;
    const int64_t before = allocations;
    // The initial state is built inside the counted stretch, so its allocations are part of the
    // figure.
    const auto result = solve(*level, level->CreateInitialState(), options, SearchBudget(5000, clock));
    const int64_t allocated = allocations - before;
    expanded += result.ExpandedNodeCount;
    // Overwritten on each pass: the counters and the signature describe the last search alone,
    // while `expanded` sums them all for the rate of nodes per second.
    bench.counters["allocations"] = static_cast<double>(allocated);
    bench.counters["work_ms"] = result.TotalMilliseconds;
    bench.SetLabel(EnumName(result.Status) + " signature=" + std::to_string(result.ExpandedNodeCount));
  }
  bench.SetItemsProcessed(expanded);
  bench.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK_CAPTURE(FullBoardSearch, Tasks, PurlwickTaskMotionSolver::Solve, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullBoardSearch, Flat, PurlwickWeightedAStar::Solve, 1)->Unit(benchmark::kMillisecond);

std::filesystem::path LevelFolder() {
  const char* other = std::getenv("PURLWICK_BENCH_LEVELS");
  return other ? other : test::SourceRoot() / "content/levels";
}

// Times and counts of many searches, reported together.
struct Timings {
  std::vector<double> milliseconds;
  int64_t expanded = 0;
  int unanswered = 0;

  // Two clocks are at work: the budget is held against the work clock, and the time reported comes
  // from the steady clock. Loading and compiling the level happen in the caller, before the start
  // is read, so they stay out of the percentiles.
  void Time(const Solver solve, const PurlwickSolverLevel& level, const PurlwickCapturedState& state,
            const PurlwickSolverOptions& options) {
    WorkClock clock;
    const double started = SteadySeconds();
    const auto result = solve(level, state, options, SearchBudget(options.TimeBudgetMilliseconds, clock));
    milliseconds.push_back((SteadySeconds() - started) * 1000);
    expanded += result.ExpandedNodeCount;
    unanswered += !result.HasHint();
  }

  void Report(benchmark::State& bench) const {
    bench.counters["searches"] = static_cast<double>(milliseconds.size());
    bench.counters["unanswered"] = unanswered;
    bench.counters["p50_ms"] = PurlwickDifficultyMetrics::Percentile(milliseconds, 0.5);
    bench.counters["p95_ms"] = PurlwickDifficultyMetrics::Percentile(milliseconds, 0.95);
    bench.counters["worst_ms"] = PurlwickDifficultyMetrics::Percentile(milliseconds, 1);
    bench.counters["peak_MB"] = PeakMegabytes();
    bench.SetLabel("signature=" + std::to_string(expanded));
  }
};

// Each search from a level's first board.
void ShippedLevels(benchmark::State& bench, Solver solve, PurlwickSolverOptions options) {
  const std::filesystem::path folder = LevelFolder();
  if (!is_directory(folder) || FindLevelFiles(folder).empty()) return bench.SkipWithError("no levels found");

  Timings timings;
  for (auto _ : bench) {
    for (const auto& [id, path] : FindLevelFiles(folder)) {
      const Level level = Compile(MvpLevelLoader::Load(ReadFile(path).value()));
      timings.Time(solve, *level, level->CreateInitialState(), options);
    }
  }
  timings.Report(bench);
}

// Gives the hint solver the exact shape of `Solver`, so that it can be passed as a plain function
// pointer.
PurlwickSolveResult LightHint(const PurlwickSolverLevel& level, const PurlwickCapturedState& start,
                              const PurlwickSolverOptions& options, const SearchBudget& budget) {
  return PurlwickSingleEventHintSolver::Solve(level, start, options, budget);
}

// One iteration only: `Timings` adds up over passes, so a second pass would double the signature
// and the number of searches.
BENCHMARK_CAPTURE(ShippedLevels, LightHint, LightHint, PurlwickSolverOptions::LightHint())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The light hint where a player asks for it: before every drag of each shipped route.
void LightHintAlongRoutes(benchmark::State& bench) {
  const std::filesystem::path folder = LevelFolder();
  if (!is_directory(folder) || FindLevelFiles(folder).empty()) return bench.SkipWithError("no levels found");

  const PurlwickSolverOptions options = PurlwickSolverOptions::LightHint();
  Timings timings;
  for (auto _ : bench) {
    for (const auto& [id, path] : FindLevelFiles(folder)) {
      // replace_extension changes the path it is called on, so it works on a copy and `path` still
      // names the level file read below.
      const std::optional<std::string> route =
          ReadFile(std::filesystem::path(path).replace_extension(".route"));
      if (!route) continue;
      const Level level = Compile(MvpLevelLoader::Load(ReadFile(path).value()));
      PurlwickSolverSimulator simulator(*level);
      std::vector<uint8_t> state = level->CreateInitialState().Bytes;
      int dragged = 0;
      for (const RouteStep& step : ParseRoute(*route)) {
        // Only the leading run of moves is played; the first step of another kind ends this level.
        if (step.kind != RouteStep::Kind::Move) break;
        // A drag is a run of steps with one id, and the hint is timed on the board before its
        // first step. With ids 3, 3, 5, 3 it is timed before the first, third and fourth steps.
        if (step.id != dragged) timings.Time(LightHint, *level, PurlwickCapturedState(state), options);
        dragged = step.id;
        // A move's `cell` holds an offset, and its place in kMoveOffsets is taken as the
        // direction: the third entry gives 2. The table and PurlwickSolverDirection must therefore
        // keep the same order.
        const auto direction = std::ranges::find(kMoveOffsets, step.cell) - kMoveOffsets.begin();
        PurlwickTransitionSummary summary;
        if (!simulator.TryApplyAction(state, state,
                                      {step.id, static_cast<PurlwickSolverDirection>(direction)}, summary)) {
          return bench.SkipWithError("a shipped route does not play on the simulator");
        }
        // Stops at the solved board, so that no hint is timed on a board with nothing left to do.
        if (StateView(*level, state).IsSolved()) break;
      }
    }
  }
  timings.Report(bench);
}
BENCHMARK(LightHintAlongRoutes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedLevels, DeadCheck, PurlwickDeadlockSolver::Solve,
                  PurlwickSolverOptions::DeadlockCheck())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedLevels, CompleteRoute, PurlwickDebugCompleteRouteSolver::Solve,
                  PurlwickGlobalSolvabilityAudit::Options())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace purlwick

BENCHMARK_MAIN();
