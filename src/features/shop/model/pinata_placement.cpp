/*
 * Finds the cells of a board that nothing occupies and puts the pinata cat on a random one of
 * them. The occupied cells are gathered into a set first, then the floor's cells are filtered
 * against it. ApplyPinataCfg edits the config in place and asks PinataDataManager whether the
 * level is due, deferring it when the board is full.
 */
#include "features/shop/model/pinata_placement.h"

#include "base/random.h"
#include "features/shop/model/pinata_data_manager.h"
#include "puzzle/rules/occupants.h"

namespace purlwick {
namespace {

CellSet OccupiedCells(const MvpLevelConfig& config) {
  CellSet taken;
  for (const MvpPieceConfig& piece : config.pieces) {
    taken.insert(piece.position);
    // Footprint cells are offsets from the piece's position: a piece at (2,3) with offset (1,0)
    // also takes (3,3).
    for (const Cell offset : piece.footprint)
      taken.insert({piece.position.x + offset.x, piece.position.y + offset.y});
  }
  for (const MvpCatConfig& cat : config.cats) taken.insert(cat.position);
  for (const MvpObstacleConfig& obstacle : config.obstacles) taken.insert(obstacle.position);
  for (const MvpDispenserConfig& dispenser : config.dispensers) taken.insert(dispenser.position);
  for (const MvpRopeConfig& rope : config.ropes) taken.insert(rope.cells.begin(), rope.cells.end());
  for (const MvpBarricadeConfig& barricade : config.barricades) {
    const Cell step = BarricadeModel::GetStep(barricade.direction);
    // A barricade at (1,1) with count 3 and step (1,0) takes (1,1), (2,1) and (3,1).
    for (int k = 0; k < barricade.count; ++k)
      taken.insert({barricade.position.x + k * step.x, barricade.position.y + k * step.y});
  }
  taken.insert(config.pieceLockBlankCells.begin(), config.pieceLockBlankCells.end());
  return taken;
}

}  // namespace

std::vector<Cell> PinataController::GetEmptyCells(const MvpLevelConfig& config) {
  const CellSet taken = OccupiedCells(config);
  std::vector<Cell> free;
  for (const Cell cell : config.emptyCells) {
    if (!taken.contains(cell)) free.push_back(cell);
  }
  return free;
}

void PinataController::ClearPinataCfg(MvpLevelConfig& config) {
  std::erase_if(config.cats, [](const MvpCatConfig& cat) { return cat.isPinata; });
}

MvpLevelConfig* PinataController::ApplyPinataCfg(MvpLevelConfig* config, bool is_journey, int level_id,
                                                 bool force_generate) {
  if (!config) return nullptr;
  // Clearing comes before the schedule is asked, so a board that is not due loses an old pinata
  // and one that is due ends with exactly one.
  ClearPinataCfg(*config);
  PinataDataManager& schedule = PinataDataManager::Instance();
  if (!force_generate && !schedule.ShouldGeneratePinata(is_journey, level_id)) return config;
  const std::vector<Cell> free = GetEmptyCells(*config);
  // The draw below needs at least one cell to index, so a full board must leave here, even when
  // forced.
  if (free.empty()) {
    schedule.DeferPendingPinataIfStillCurrent(is_journey, level_id);
    return config;
  }
  config->cats.push_back(
      MvpCatConfig{.color = PinataColor,
                   .position = free[Random::Global().Range(0, static_cast<int>(free.size()))],
                   .isPinata = true});
  return config;
}

}  // namespace purlwick
