/*
 * Works out which blank cells of a level are lock cells, keeps the list of unlocked ones
 * consistent with them, and reshapes the board to a rectangle when the mode asks for it. Loading
 * runs in a fixed order: the mode is settled, RecomputeLockCells derives the lock cells from the
 * map and turns them into floor, and only then is the shape applied, since that depends on whether
 * locks remain closed. Other entry points repair saved configs, carry unlocked cells into snapshot
 * JSON, or measure a running level. Everything works on the cell lists of MvpLevelConfig, so their
 * order of change matters.
 */
#include "puzzle/rules/piece_lock_rules.h"

#include "base/format.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/rules/snapshot_json.h"

namespace purlwick {
namespace {

CellSet SetOf(const std::vector<Cell>& cells) { return {cells.begin(), cells.end()}; }

void Subtract(CellSet& cells, const auto& unwanted) {
  for (Cell cell : unwanted) cells.erase(cell);
}

// Keeps the list's order and tells whether the cell was new, which callers use to detect a change.
bool AddOnce(std::vector<Cell>& cells, Cell cell) {
  if (std::ranges::find(cells, cell) != cells.end()) return false;
  cells.push_back(cell);
  return true;
}

// Row by row.
std::vector<Cell> BoardCells(const MvpLevelConfig& config) {
  std::vector<Cell> cells;
  for (int y = 0; y < config.height; ++y) {
    for (int x = 0; x < config.width; ++x) cells.push_back({x, y});
  }
  return cells;
}

CellSet DispenserCells(const MvpLevelConfig& config) {
  CellSet cells;
  for (const MvpDispenserConfig& dispenser : config.dispensers) cells.insert(dispenser.position);
  return cells;
}

// Every cell that is part of the level proper. Dispensers stand outside it.
CellSet MapCells(const MvpLevelConfig& config) {
  // Obstacles and black cells do not count as map, and a barricade adds just its starting cell.
  CellSet cells = SetOf(config.emptyCells);
  for (const MvpPieceConfig& piece : config.pieces) {
    for (Cell local : piece.footprint) cells.insert(piece.position + local);
  }
  for (const MvpCatConfig& cat : config.cats) cells.insert(cat.position);
  for (const MvpRopeConfig& rope : config.ropes) cells.insert(rope.cells.begin(), rope.cells.end());
  for (const MvpBarricadeConfig& barricade : config.barricades) cells.insert(barricade.position);
  for (const MvpColoredFloorConfig& floor : config.coloredInGameObstacles) cells.insert(floor.position);
  Subtract(cells, DispenserCells(config));
  return cells;
}

std::optional<CellBounds> BoundsOf(const CellSet& cells) {
  if (cells.empty()) return std::nullopt;
  const auto [left, right] = std::ranges::minmax(cells, {}, &Cell::x);
  // Reads the y range from the first and last cell, so it relies on CellSet sorting by y before x.
  // Cells (3,1), (0,2) and (2,4) give the corners (0,1) and (3,4).
  return CellBounds{{left.x, cells.begin()->y}, {right.x, cells.rbegin()->y}};
}

// The cells that can be reached from the board's edge without crossing the fence.
CellSet FloodFromEdge(const MvpLevelConfig& config, const CellSet& fence) {
  std::vector<Cell> frontier = BoardCells(config);
  // Leaves the border cells as starting points: on a board 5 wide and 4 high, those with x of 0 or
  // 4 or y of 0 or 3.
  std::erase_if(frontier, [&](Cell cell) {
    return cell.x > 0 && cell.y > 0 && cell.x < config.width - 1 && cell.y < config.height - 1;
  });
  CellSet outside;
  while (!frontier.empty()) {
    const Cell cell = frontier.back();
    frontier.pop_back();
    // A cell that was already inserted is skipped, which is what makes the flood end.
    if (!config.IsInside(cell) || fence.contains(cell) || !outside.insert(cell).second) continue;
    for (Cell step : kMoveOffsets) frontier.push_back(cell + step);
  }
  return outside;
}

// Cells that are lock cells now count as blank again.
CellSet MapCellsWithoutLocks(const MvpLevelConfig& config) {
  CellSet cells = MapCells(config);
  // An earlier pass has added the lock cells to emptyCells. Left in, they would count as map, and
  // the next computation would no longer find them blank.
  Subtract(cells, config.pieceLockBlankCells);
  return cells;
}

std::vector<Cell> LockCellsOfMode(const MvpLevelConfig& config) {
  const PieceLockAllowContext context = MvpPieceLockRules::BuildPieceLockAllowContext(config);
  if (context.MapHole == MapHoleBoardMode::Normal) return {};
  const CellSet map = MapCellsWithoutLocks(config);
  std::vector<Cell> cells = BoardCells(config);
  std::erase_if(cells, [&](Cell cell) {
    return map.contains(cell) || !MvpPieceLockRules::IsAllowedPieceLockCell(context, cell);
  });
  return cells;
}

// True if anything changed.
bool MakeFloor(MvpLevelConfig& config, Cell cell) {
  // Walls go first and from both lists, even under a dispenser, which then gets no floor.
  const auto walls =
      std::erase(config.obstacles, MvpObstacleConfig{cell}) + std::erase(config.blackCells, cell);
  const bool has_dispenser =
      std::ranges::find(config.dispensers, cell, &MvpDispenserConfig::position) != config.dispensers.end();
  return (!has_dispenser && AddOnce(config.emptyCells, cell)) || walls > 0;
}

void RecomputeLockCells(MvpLevelConfig& config, const CellSet& previous_lock_cells) {
  // Throws on a cell outside the board before this function has changed any list.
  for (Cell cell : config.unlockedPieceLockCells) {
    if (config.IsInside(cell)) continue;
    throw LevelFormatError(Format("{0} 包含越界坐标: ({1},{2})", "unlockedPieceLockCells", cell.x, cell.y));
  }
  // The old pieceLockBlankCells must still be in place while the new list is computed, because
  // MapCellsWithoutLocks subtracts it.
  config.pieceLockBlankCells = LockCellsOfMode(config);

  CellSet unlisted = SetOf(config.pieceLockBlankCells);
  std::vector<Cell> unlocked;
  for (Cell cell : config.unlockedPieceLockCells) {
    // Erasing from the set drops duplicates as well as cells that are not locks: with locks A and
    // B, the list A, A, C becomes A.
    if (unlisted.erase(cell) > 0) unlocked.push_back(cell);
  }
  config.unlockedPieceLockCells = std::move(unlocked);

  // Also clears obstacles from cells that have stopped being lock cells; the loop below reaches
  // just the current ones.
  std::erase_if(config.obstacles, [&](const MvpObstacleConfig& obstacle) {
    return previous_lock_cells.contains(obstacle.position);
  });
  for (Cell cell : config.pieceLockBlankCells) MakeFloor(config, cell);
}

// Rebuilds floor and obstacles from scratch: floor inside the rectangle, obstacles outside,
// nothing on dispensers or black cells. With no cells to measure, it returns before the lists are
// cleared and the config stays as it was.
void ApplyPlayableBoundingRect(MvpLevelConfig& config, CellSet board_cells) {
  CellSet kept_as_they_are = DispenserCells(config);
  Subtract(board_cells, kept_as_they_are);
  const std::optional<CellBounds> rect = BoundsOf(board_cells);
  if (!rect) return;
  // Black cells join after the measuring, so one that is also a board cell still stretches the
  // rectangle.
  kept_as_they_are.insert(config.blackCells.begin(), config.blackCells.end());

  config.emptyCells.clear();
  config.obstacles.clear();
  for (Cell cell : BoardCells(config)) {
    if (kept_as_they_are.contains(cell)) continue;
    if (rect->Contains(cell)) {
      config.emptyCells.push_back(cell);
    } else {
      config.obstacles.push_back({cell});
    }
  }
  const CellSet floor = SetOf(config.emptyCells);
  // Coloured floors survive only where there is floor, so those outside the rectangle or on a kept
  // cell go.
  std::erase_if(config.coloredInGameObstacles,
                [&](const MvpColoredFloorConfig& colored) { return !floor.contains(colored.position); });
}

}  // namespace

// Any number other than the two special modes counts as Normal.
MapHoleBoardMode MvpPieceLockRules::ResolveMapHoleMode(const MvpLevelConfig& config) {
  const auto mode = static_cast<MapHoleBoardMode>(config.mapHole);
  return mode == MapHoleBoardMode::CloseFence || mode == MapHoleBoardMode::Rectangle
             ? mode
             : MapHoleBoardMode::Normal;
}

void MvpPieceLockRules::StampMapHoleFromAbIfNeeded(MvpLevelConfig& config) {
  if (config.mapHole == MapHoleUnset) config.mapHole = static_cast<int>(MapHoleBoardMode::Normal);
}

// False for an empty list, so a Rectangle level without lock cells takes its shape at once.
bool MvpPieceLockRules::HasLockedBlankCells(const MvpLevelConfig& config) {
  return !std::ranges::all_of(config.pieceLockBlankCells,
                              [&](Cell cell) { return IsCellUnlocked(config, cell); });
}

bool MvpPieceLockRules::IsCellUnlocked(const MvpLevelConfig& config, Cell cell) {
  return std::ranges::find(config.unlockedPieceLockCells, cell) != config.unlockedPieceLockCells.end();
}

// Fills only what the mode needs; in Normal mode the rectangle and the fence sets stay empty.
PieceLockAllowContext MvpPieceLockRules::BuildPieceLockAllowContext(const MvpLevelConfig& config) {
  PieceLockAllowContext context{.MapHole = ResolveMapHoleMode(config),
                                .BoardSize = {config.width, config.height},
                                .DispenserLookup = DispenserCells(config)};
  if (context.MapHole == MapHoleBoardMode::Rectangle) {
    context.BoundingRect = BoundsOf(MapCellsWithoutLocks(config));
  } else if (context.MapHole == MapHoleBoardMode::CloseFence) {
    context.MapLookup = MapCellsWithoutLocks(config);
    std::set<int> columns;
    for (Cell cell : context.MapLookup) {
      if (config.IsInside(cell)) columns.insert(cell.x);
    }
    // A dispenser joins the fence if its column holds a map cell on the board, whatever its row.
    // With map cells in columns 2 and 3, a dispenser at (3,7) closes the fence there, while one at
    // (5,1) lets the flood through.
    for (Cell dispenser : context.DispenserLookup) {
      if (columns.contains(dispenser.x)) context.MapLookup.insert(dispenser);
    }
    // Comes last, because the flood must see the dispensers that have just joined the fence.
    context.OutsideFence = FloodFromEdge(config, context.MapLookup);
  }
  return context;
}

bool MvpPieceLockRules::IsAllowedPieceLockCell(const PieceLockAllowContext& context, Cell cell) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= context.BoardSize.x || cell.y >= context.BoardSize.y)
    return false;
  if (context.DispenserLookup.contains(cell)) return false;
  switch (context.MapHole) {
    // Map cells pass this test too; LockCellsOfMode filters them out itself.
    case MapHoleBoardMode::Rectangle: return context.BoundingRect && context.BoundingRect->Contains(cell);
    case MapHoleBoardMode::CloseFence:
      // Allowed are blank cells that the flood could not reach. On a 5 by 5 board, (2,2) qualifies
      // when its eight neighbours are all map cells; open a way to the edge and it may not.
      return !context.MapLookup.contains(cell) && !context.OutsideFence.contains(cell);
    default: return false;
  }
}

void MvpPieceLockRules::PrepareLoadedConfig(MvpLevelConfig& config) {
  StampMapHoleFromAbIfNeeded(config);
  // The old lock cells are passed as a copy, since the call replaces the list.
  RecomputeLockCells(config, SetOf(config.pieceLockBlankCells));
  ApplyMapHoleBoardShapeIfNeeded(config);
}

// Switching to Normal empties both lock lists, because that mode has no lock cells.
void MvpPieceLockRules::RefreshBoardByMode(MvpLevelConfig& config, MapHoleBoardMode mode) {
  config.mapHole = static_cast<int>(mode);
  PrepareLoadedConfig(config);
}

void MvpPieceLockRules::EnsureBlankCellsFromSource(MvpLevelConfig& target, const MvpLevelConfig& source,
                                                   bool apply_map_hole) {
  // Taken before the source's list is copied in, so it holds just the target's own lock cells. The
  // copied cells serve to keep MapCellsWithoutLocks from counting them as map. If both lists are
  // empty, nothing is recomputed.
  const CellSet previous = SetOf(target.pieceLockBlankCells);
  if (target.pieceLockBlankCells.empty()) target.pieceLockBlankCells = source.pieceLockBlankCells;
  if (!target.pieceLockBlankCells.empty()) RecomputeLockCells(target, previous);
  if (apply_map_hole) ApplyMapHoleBoardShapeIfNeeded(target);
}

// The board keeps its shape while even one lock cell is closed.
bool MvpPieceLockRules::ShouldUseBoundingRectBoardShape(const MvpLevelConfig& config) {
  return ResolveMapHoleMode(config) == MapHoleBoardMode::Rectangle && !HasLockedBlankCells(config);
}

void MvpPieceLockRules::ApplyMapHoleBoardShapeIfNeeded(MvpLevelConfig& config) {
  if (ShouldUseBoundingRectBoardShape(config)) ApplyPlayableBoundingRect(config, MapCells(config));
}

// Measures the live models instead of the config. A barricade counts with all its remaining cells
// here, so the bounds can shrink as it wears down. Gives nullopt when there are no cells.
std::optional<CellBounds> MvpPieceLockRules::TryBuildMapHoleBoardBounds(const MvpLevelRuntime& runtime) {
  CellSet cells;
  for (const PieceModel* piece : runtime.Pieces()) {
    for (Cell local : piece->Locals()) cells.insert(piece->Position() + local);
  }
  for (const CatModel* cat : runtime.Cats()) cells.insert(cat->Position());
  for (const RopeModel* rope : runtime.Ropes()) cells.insert(rope->Cells().begin(), rope->Cells().end());
  for (const BarricadeModel* barricade : runtime.Barricades()) {
    for (int i = 0; i < barricade->RemainingCount(); ++i) cells.insert(barricade->CellAt(i));
  }
  for (const EmptyCellModel* floor : runtime.EmptyCells()) cells.insert(floor->Position());
  for (const MvpColoredFloorConfig& floor : runtime.Config().coloredInGameObstacles)
    cells.insert(floor.position);
  Subtract(cells, DispenserCells(runtime.Config()));
  return BoundsOf(cells);
}

bool MvpPieceLockRules::ClearDirtyPersistedHoleLocks(MvpLevelConfig& config,
                                                     const MvpLevelConfig* initial_snapshot) {
  // Without a snapshot no cell is known, so both lists are emptied.
  const CellSet known = initial_snapshot ? SetOf(initial_snapshot->pieceLockBlankCells) : CellSet{};
  auto removed = std::erase_if(config.pieceLockBlankCells, [&](Cell cell) { return !known.contains(cell); });
  // Must follow the first erase: once no lock cell is left, every unlocked cell goes too. With A
  // and B known, locks A, C and unlocked B, C become A and B.
  removed += std::erase_if(config.unlockedPieceLockCells, [&](Cell cell) {
    return config.pieceLockBlankCells.empty() || !known.contains(cell);
  });
  return removed > 0;
}

// Unlike ApplyMapHoleBoardShapeIfNeeded, this does not wait for the locks to open. The mode comes
// from config, but the outline comes from the snapshot if there is one, lock cells included. True
// means that the shape was applied, even if it was the same as before.
bool MvpPieceLockRules::ApplyPersistedBoundingRectBoardShape(MvpLevelConfig& config,
                                                             const MvpLevelConfig* initial_snapshot) {
  if (ResolveMapHoleMode(config) != MapHoleBoardMode::Rectangle) return false;
  const MvpLevelConfig& outline = initial_snapshot ? *initial_snapshot : config;
  // The set is complete before config's lists are cleared, which matters because outline may be
  // config itself.
  CellSet cells = MapCells(outline);
  cells.insert(outline.pieceLockBlankCells.begin(), outline.pieceLockBlankCells.end());
  if (cells.empty()) return false;
  ApplyPlayableBoundingRect(config, std::move(cells));
  return true;
}

// With no cells, or with JSON that yields no config, the text comes back untouched. The given mode
// fills in only an unset one. The text is rewritten only after a real change, but map_hole is
// reported either way.
MvpPieceLockRules::SyncedJson MvpPieceLockRules::SyncConfigJsonUnlockedCells(const std::string& json,
                                                                             std::span<const Cell> cells,
                                                                             int locked_map_hole) {
  SyncedJson result{.json = json};
  std::optional<MvpLevelConfig> config = cells.empty() ? std::nullopt : TryReadSnapshotJson(json);
  if (!config) return result;
  if (locked_map_hole >= 0 && config->mapHole == MapHoleUnset) {
    config->mapHole = locked_map_hole;
    result.changed = true;
  }
  for (Cell cell : cells) {
    // The right side of |= runs even if changed is already true, so each cell is both listed and
    // given floor.
    result.changed |= AddOnce(config->unlockedPieceLockCells, cell);
    result.changed |= MakeFloor(*config, cell);
  }
  if (config->mapHole >= 0) result.map_hole = config->mapHole;
  if (result.changed) result.json = WriteSnapshotJson(*config);
  return result;
}

}  // namespace purlwick
