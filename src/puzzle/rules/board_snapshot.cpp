/*
 * Writes the present state of a board as a description that the Board constructor accepts. It
 * starts from a copy of the board's own config, then empties and refills the lists that play can
 * change, taking them from the live models. What has been removed or used up is left out. The
 * board is only read.
 */
#include "puzzle/rules/board.h"

namespace purlwick {
namespace {

// Opened lock cells are always floor in a snapshot and closed ones never, whatever the board holds
// while an unlock is being played.
void WriteFloor(const Board& board, MvpLevelConfig& snapshot) {
  const std::vector<Cell>& lock_list = board.config.pieceLockBlankCells;
  const CellSet lock_cells(lock_list.begin(), lock_list.end());
  CellSet closed = lock_cells;
  for (Cell cell : board.config.unlockedPieceLockCells) closed.erase(cell);

  CellSet listed;
  const auto add_floor = [&](Cell cell) {
    // Keeps the order in which cells are offered and takes each once. `listed` also stops a cell
    // that is both floor and an opened lock cell from appearing twice.
    if (!closed.contains(cell) && listed.insert(cell).second) snapshot.emptyCells.push_back(cell);
  };
  snapshot.emptyCells.clear();
  snapshot.coloredInGameObstacles.clear();
  for (const EmptyCellModel* cell : board.empty_cells) {
    add_floor(cell->Position());
    if (cell->IsColoredFloor() && !closed.contains(cell->Position())) {
      snapshot.coloredInGameObstacles.push_back({cell->Position(), cell->AllowedColor()});
    }
  }
  // Adds opened lock cells that have no floor model yet. With lock cells A and B and only B
  // unlocked, B is written as floor and A is not.
  for (Cell cell : lock_list) add_floor(cell);

  snapshot.obstacles.clear();
  for (const ObstacleModel* obstacle : board.obstacles) {
    // Obstacles on lock cells are left out, opened or closed, as the lock lists already describe
    // those cells.
    if (!lock_cells.contains(obstacle->Position())) snapshot.obstacles.push_back({obstacle->Position()});
  }
}

std::vector<MvpCombinedGroupConfig> GroupsOf(const Board& board) {
  std::vector<MvpCombinedGroupConfig> groups;
  std::set<int> seen;
  for (const PieceModel* piece : board.pieces) {
    // A group is reached through its first piece on the board, and `seen` passes over its other
    // members.
    if (!piece->IsCombinedMember() || !seen.insert(piece->CombinedGroupId()).second) continue;
    MvpCombinedGroupConfig group{.groupId = piece->CombinedGroupId()};
    for (const PieceModel* member : piece->CombinedMembers()) {
      // Members 4, 7 and 9 with 7 removed give the ids 4 and 9 and the token "4,9".
      if (member->IsRemoved()) continue;
      if (!group.pieceIds.empty()) group.sourceToken += ',';
      group.sourceToken += std::to_string(member->Id());
      group.pieceIds.push_back(member->Id());
    }
    // Board drops groups of fewer than two as well, so a lone survivor is saved as a plain piece.
    if (group.pieceIds.size() >= 2) groups.push_back(std::move(group));
  }
  return groups;
}

template <class Models>
auto ConfigsOf(const Models& models) {
  // The call inside decltype is never run, so an empty list is fine here.
  std::vector<decltype(models.front()->ToConfig())> configs;
  for (const auto* model : models) configs.push_back(model->ToConfig());
  return configs;
}

}  // namespace

MvpLevelConfig SnapshotOf(const Board& board) {
  // Settings, event counters and lock cells carry over; every list of occupants is rewritten.
  MvpLevelConfig snapshot = board.config;
  snapshot.width = board.grid.Width();
  snapshot.height = board.grid.Height();
  WriteFloor(board, snapshot);
  snapshot.pieces = ConfigsOf(board.pieces);
  snapshot.combinedGroups = GroupsOf(board);
  snapshot.cats = ConfigsOf(board.cats);

  snapshot.dispensers.clear();
  for (const DispenserModel* dispenser : board.dispensers) {
    snapshot.dispensers.push_back(
        {dispenser->Position(), dispenser->Type(), dispenser->Facing(), ConfigsOf(dispenser->Queue())});
  }
  snapshot.ropes.clear();
  // Board numbers ropes by their place in the list, so leaving one out shifts the ids after it: if
  // the first of three is used up, the second becomes 1 on rebuilding. Barricades behave the same
  // way.
  for (const RopeModel* rope : board.ropes) {
    if (rope->IsActive()) snapshot.ropes.push_back({rope->Cells(), rope->Color(), rope->RemainingCount()});
  }
  snapshot.barricades.clear();
  for (const BarricadeModel* barricade : board.barricades) {
    if (!barricade->IsActive()) continue;
    snapshot.barricades.push_back(
        {barricade->Position(), barricade->Direction(), barricade->RemainingCount()});
  }
  return snapshot;
}

}  // namespace purlwick
