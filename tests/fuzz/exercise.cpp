/*
 * Puts one level config through a save and read-back, the reshaping steps on a copy, a short run
 * of moves, and two solvers. A config that the rules refuse to build ends the run quietly, while a
 * broken promise calls abort, which a fuzzer records as a crash. The moves and the solvers share
 * one runtime, so the solvers are asked about the position that the moves left, not the opening
 * one.
 */
#include "exercise.h"

#include <cstdlib>

#include "base/debug_utility.h"
#include "puzzle/rules/headless_player.h"
#include "puzzle/rules/piece_lock_rules.h"
#include "puzzle/rules/snapshot_json.h"
#include "puzzle/solver/engine_route.h"
#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/single_event_solver.h"
#include "puzzle/solver/solver_adapter.h"

namespace purlwick::test {
namespace {

constexpr std::size_t kPiecesPlayed = 4;
// Small, and timed by work done, so that a run repeats exactly.
constexpr int kSearchMilliseconds = 2;
constexpr int kSearchNodes = 512;

void RequireRoundTrip(const MvpLevelConfig& config) {
  // This runs outside the try in Exercise, so a reader that throws on the writer's own output ends
  // the run as well.
  if (ReadSnapshotJson(WriteSnapshotJson(config)) != config) std::abort();
}

void Play(HeadlessPlayer& player) {
  std::vector<PieceModel*> pieces = player.Runtime().Pieces();
  // The min matters on small boards: with 2 pieces, a plain resize to 4 would append two null
  // pointers, which the loop would dereference.
  pieces.resize(std::min(pieces.size(), kPiecesPlayed));
  for (const PieceModel* piece : pieces) {
    for (Cell direction : kMoveOffsets) player.Play(RouteStep::Move(piece->Id(), direction));
    player.Play(RouteStep::Magnet(piece->Id()));
    // Results are ignored in this function, as a refused step is a fine answer. The position is
    // read after the moves and the magnet.
    player.Play(RouteStep::Shrink(piece->Id(), piece->Position()));
  }
  player.Play(RouteStep::Claw(1));
  player.Runtime().Bombs().Refresh(1.0f);
  MvpPieceLockRules::TryBuildMapHoleBoardBounds(player.Runtime());
  player.Runtime().BuildSnapshotConfig();
}

// The game asks the solver about every board it shows. Whatever it answers must play on the real rules.
void AskTheSolver(const MvpLevelRuntime& runtime) {
  std::string error;
  const std::optional<PurlwickSolverAdapter> adapter =
      PurlwickSolverAdapter::TryCreate(runtime.Config(), runtime, error);
  // A board may have no adapter, but once there is one, capturing the same runtime has to succeed.
  if (!adapter) return;
  const PurlwickCapture capture = adapter->TryCapture(runtime);
  if (!capture) std::abort();

  const PurlwickSolverOptions options(kSearchMilliseconds, kSearchNodes, 1.5f);
  const auto search = [&](auto solve) {
    // Each search gets its own clock and budget, so the first solver's work takes nothing from the
    // second's.
    WorkClock clock;
    const PurlwickSolveResult result =
        solve(*adapter->Level(), capture.State, options, SearchBudget(kSearchMilliseconds, clock));
    if (!result.HasHint()) return;
    // The route plays on a new player built from a snapshot, which leaves the shared runtime as it
    // was for the next solver.
    HeadlessPlayer player(runtime.BuildSnapshotConfig());
    if (!player.Play(ToEngineRoute(result.Route))) std::abort();
  };
  search([](const auto&... request) { return PurlwickSingleEventHintSolver::Solve(request...); });
  search([](const auto&... request) { return PurlwickDeadlockSolver::Solve(request...); });
}

}  // namespace

void Exercise(const MvpLevelConfig& config) {
  DebugUtility::OpenLog = false;
  RequireRoundTrip(config);

  // Declared outside the try so that the play and the solving below are not covered by the catch:
  // an exception there must surface, not pass for a refused config.
  std::optional<HeadlessPlayer> player;
  try {
    MvpLevelConfig reshaped = config;
    MvpPieceLockRules::ApplyPersistedBoundingRectBoardShape(reshaped, nullptr);
    MvpPieceLockRules::PrepareLoadedConfig(reshaped);
    player.emplace(config);
  } catch (const std::exception&) {
    return;  // These check things that the readers do not, such as repeated cat ids.
  }
  Play(*player);
  AskTheSolver(player->Runtime());
}

}  // namespace purlwick::test
