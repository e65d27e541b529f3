#include "exercise.h"

#include <cstdlib>

#include "base/debug_utility.h"
#include "puzzle/rules/headless_player.h"
#include "puzzle/rules/piece_lock_rules.h"
#include "puzzle/rules/snapshot_json.h"

namespace purlwick::test {
namespace {

constexpr std::size_t kPiecesPlayed = 4;

void RequireRoundTrip(const MvpLevelConfig& config) {
  if (ReadSnapshotJson(WriteSnapshotJson(config)) != config) std::abort();
}

void Play(HeadlessPlayer& player) {
  std::vector<PieceModel*> pieces = player.Runtime().Pieces();
  pieces.resize(std::min(pieces.size(), kPiecesPlayed));
  for (const PieceModel* piece : pieces) {
    for (Cell direction : kMoveOffsets) player.Play(RouteStep::Move(piece->Id(), direction));
    player.Play(RouteStep::Magnet(piece->Id()));
    player.Play(RouteStep::Shrink(piece->Id(), piece->Position()));
  }
  player.Play(RouteStep::Claw(1));
  player.Runtime().Bombs().Refresh(1.0f);
  MvpPieceLockRules::TryBuildMapHoleBoardBounds(player.Runtime());
  player.Runtime().BuildSnapshotConfig();
}

}  // namespace

void Exercise(const MvpLevelConfig& config) {
  DebugUtility::OpenLog = false;
  RequireRoundTrip(config);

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
}

}  // namespace purlwick::test
