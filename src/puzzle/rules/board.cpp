/*
 * Builds the models of a board from its description and keeps lists, grid and coverage in step as
 * things leave. Models are created in store_ and the public lists hold pointers to them, so
 * removal takes a model off the board without destroying it. Construction runs from the floor
 * through pieces and groups to cats and dispensers, and crates come last because they cover pieces
 * and cats already placed. Replacing the floor later reuses the same check and the same building
 * step.
 */
#include "puzzle/rules/board.h"

#include <limits>
#include <map>

#include "base/format.h"

namespace purlwick {
namespace {

// `label` is itself a format text that takes the index, and it is filled in only when the check
// fails.
void RequireInside(const MvpGridRegistry& grid, Cell cell, std::string_view label, std::size_t index) {
  if (grid.IsInside(cell)) return;
  throw std::runtime_error(Format("Runtime 初始化越界: {0}=({1},{2})", Format(label, index), cell.x, cell.y));
}

void RequireFloorInside(const MvpGridRegistry& grid, const MvpLevelConfig& config) {
  for (std::size_t i = 0; i < config.emptyCells.size(); ++i) {
    RequireInside(grid, config.emptyCells[i], "emptyCells[{0}]", i);
  }
  for (std::size_t i = 0; i < config.obstacles.size(); ++i) {
    RequireInside(grid, config.obstacles[i].position, "obstacles[{0}].position", i);
  }
}

// Keeps the ids that cats were given, and numbers the others from just above the largest of those.
class CatIdAllocator {
 public:
  explicit CatIdAllocator(const MvpLevelConfig& config) {
    // Cats on the board and cats in dispensers share one range of ids, so both are searched before
    // a number is handed out. Ids 3, 0, 7, 0 become 3, 8, 7, 9.
    for (const MvpCatConfig& cat : config.cats) last_ = std::max(last_, cat.id);
    for (const MvpDispenserConfig& dispenser : config.dispensers) {
      for (const MvpCatConfig& cat : dispenser.cats) last_ = std::max(last_, cat.id);
    }
    RequireRoom();
  }

  int Allocate(const MvpCatConfig& cat) {
    // Zero and negative ids count as not given, so any number of cats may have them. A positive id
    // may occur once.
    if (cat.id <= 0) {
      RequireRoom();
      return ++last_;
    }
    if (!given_.insert(cat.id).second) throw std::runtime_error(Format("Cat 稳定编号重复：{0}", cat.id));
    return cat.id;
  }

 private:
  void RequireRoom() const {
    if (last_ == std::numeric_limits<int>::max()) throw std::overflow_error("No cat ids are left.");
  }

  int last_ = 0;
  std::set<int> given_;
};

bool Overlap(const PieceModel& a, const PieceModel& b) {
  return std::ranges::any_of(a.Locals(),
                             [&](Cell local) { return b.ContainsBoardCell(a.Position() + local); });
}

}  // namespace

Board::Board(MvpLevelConfig description) : config(std::move(description)), grid(config.width, config.height) {
  // Comes before the first Register, so a description with floor or obstacles outside the grid
  // throws here.
  RequireFloorInside(grid, config);
  BuildFloor();
  BuildPiecesAndGroups();
  BuildCatsAndDispensers();
  for (const MvpRopeConfig& rope : config.ropes) {
    // Ids are places in the list, counted from 1, and not part of the description.
    ropes.push_back(&store_.ropes.emplace_back(static_cast<int>(ropes.size()) + 1, rope));
  }
  for (const MvpBarricadeConfig& barricade : config.barricades) {
    barricades.push_back(&store_.barricades.emplace_back(static_cast<int>(barricades.size()) + 1, barricade));
  }
  CoverWhatLiesUnderCrates();
}

bool Board::IsClosedLockCell(Cell cell) const {
  const auto listed = [cell](const std::vector<Cell>& cells) {
    return std::ranges::find(cells, cell) != cells.end();
  };
  // A cell whose unlock is still under way counts as closed, even if the description already lists
  // it as unlocked.
  return unlocking_cells.contains(cell) ||
         (listed(config.pieceLockBlankCells) && !listed(config.unlockedPieceLockCells));
}

void Board::Remove(PieceModel& piece) {
  std::erase(pieces, &piece);
  // The model outlives its removal, and this mark is how others that still point at it can tell,
  // as the snapshot does when it lists group members.
  piece.MarkRemoved();
  grid.Unregister(piece);
}

void Board::Remove(CatModel& cat) {
  if (std::erase(cats, &cat) > 0) grid.Unregister(cat);
}

void Board::ReplaceFloor(const MvpLevelConfig& source) {
  // Must stay ahead of the assignments: a cell outside the grid then throws while config, lists
  // and grid are still the old ones.
  RequireFloorInside(grid, source);
  config.mapHole = source.mapHole;
  config.emptyCells = source.emptyCells;
  config.obstacles = source.obstacles;
  config.pieceLockBlankCells = source.pieceLockBlankCells;
  config.unlockedPieceLockCells = source.unlockedPieceLockCells;
  config.coloredInGameObstacles = source.coloredInGameObstacles;
  unlocking_cells.clear();

  // The old models leave the grid while the lists still name them. BuildFloor appends to both
  // lists, so they must be empty by then.
  for (EmptyCellModel* cell : empty_cells) grid.Unregister(*cell);
  for (ObstacleModel* obstacle : obstacles) grid.Unregister(*obstacle);
  empty_cells.clear();
  obstacles.clear();
  BuildFloor();
}

CatModel& Board::MakeStandInCat(const MvpCatConfig& cat) {
  // Takes the id as given, without CatIdAllocator, and enters neither `cats` nor the grid.
  return store_.cats.emplace_back(cat.id, cat.position, cat);
}

void Board::BuildFloor() {
  std::map<Cell, std::optional<ElementColor>, RowMajorOrder> colors;
  for (const MvpColoredFloorConfig& floor : config.coloredInGameObstacles)
    colors[floor.position] = floor.color;
  for (Cell cell : config.emptyCells) {
    // The lookup gives an empty color for a cell without an entry. If a position is colored twice,
    // the later entry wins.
    empty_cells.push_back(&store_.empty_cells.emplace_back(cell, colors[cell]));
    grid.Register(*empty_cells.back());
  }
  for (const MvpObstacleConfig& obstacle : config.obstacles) {
    obstacles.push_back(&store_.obstacles.emplace_back(obstacle.position));
    grid.Register(*obstacles.back());
  }
}

void Board::BuildPiecesAndGroups() {
  std::map<int, PieceModel*> by_id;
  for (const MvpPieceConfig& record : config.pieces) {
    PieceModel& piece = store_.pieces.emplace_back(record);
    pieces.push_back(&piece);
    by_id[piece.Id()] = &piece;
    grid.Register(piece);
  }

  for (const MvpCombinedGroupConfig& record : config.combinedGroups) {
    std::vector<PieceModel*> named;
    for (int id : record.pieceIds) named.push_back(by_id[id]);
    CombinedPieceGroupModel candidate(record.groupId, named);
    // Counts the members the group holds, not the ids listed. A candidate with fewer than two is
    // dropped before any piece is bound to it.
    if (candidate.Members().size() < 2) continue;

    // Members are bound to the stored group, since `candidate` ends with this turn of the loop.
    CombinedPieceGroupModel& group = store_.groups.emplace_back(std::move(candidate));
    // Becomes the smallest x and the smallest y of all members, which need not be the position of
    // any one of them. Members at (2,5) and (4,3) give the corner (2,3) and the offsets (0,2) and
    // (2,0).
    Cell corner = group.Members().front()->Position();
    for (const PieceModel* member : group.Members()) {
      corner = {std::min(corner.x, member->Position().x), std::min(corner.y, member->Position().y)};
    }
    for (PieceModel* member : group.Members()) member->BindCombinedGroup(group, member->Position() - corner);
  }
}

void Board::BuildCatsAndDispensers() {
  CatIdAllocator ids(config);
  for (const MvpCatConfig& record : config.cats) {
    RequireInside(grid, record.position, "cats[{0}].position", cats.size());
    cats.push_back(&store_.cats.emplace_back(ids.Allocate(record), record.position, record));
    grid.Register(*cats.back());
  }

  std::vector<CatModel*> every_cat = cats;
  for (const MvpDispenserConfig& record : config.dispensers) {
    std::deque<CatModel*> queue;
    for (const MvpCatConfig& cat : record.cats) {
      // A queued cat has its dispenser's position but is neither in `cats` nor in the grid.
      queue.push_back(&store_.cats.emplace_back(ids.Allocate(cat), record.position, cat));
      every_cat.push_back(queue.back());
    }
    const int id = static_cast<int>(dispensers.size()) + 1;
    dispensers.push_back(&store_.dispensers.emplace_back(id, record, std::move(queue)));
    grid.Register(*dispensers.back());
  }
  // Made from queued cats as well as those on the board. Bombs() and IsHalted() need it to exist,
  // so neither may be called earlier in construction.
  bombs_.emplace(every_cat);
}

// Whatever lies under two crates belongs to the earlier one.
void Board::CoverWhatLiesUnderCrates() {
  for (const PieceModel* crate : pieces) {
    if (!crate->IsCratePiece()) continue;
    for (PieceModel* piece : pieces) {
      // One shared cell is enough to cover a piece. Crates are never marked as covered themselves.
      if (!piece->IsCratePiece() && !piece->IsCoveredByCrate() && Overlap(*piece, *crate)) {
        piece->SetCoveredByCrate(crate->Id());
      }
    }
    for (CatModel* cat : cats) {
      if (!cat->IsCoveredByCrate() && crate->ContainsBoardCell(cat->Position()))
        cat->SetCoveredByCrate(crate->Id());
    }
  }
}

}  // namespace purlwick
