/*
 * Turns the lock cells of a level description into connected regions and says how each is drawn.
 * FindLockedCells filters the list, FindLockRegions floods what is left into groups, and a
 * BlankRegion answers from its own cells which edges a cell draws and where the button sits.
 * UnlockBlankCells and HasBoardVisualMutation work on whole descriptions. No state is kept between
 * calls.
 */
#include "puzzle/hud/locks/lock_regions.h"

#include <map>

#include "puzzle/rules/piece_lock_rules.h"

namespace purlwick {
namespace {

constexpr Cell kLeft{-1, 0}, kRight{1, 0}, kUp{0, -1}, kDown{0, 1};

bool Has(const std::vector<Cell>& cells, Cell cell) { return std::ranges::find(cells, cell) != cells.end(); }

// The list must not be empty, since its size is the divisor.
Vec2 Mean(const std::vector<Cell>& cells) {
  Vec2 sum;
  for (Cell cell : cells) sum += ToVec2(cell);
  return sum / static_cast<float>(cells.size());
}

// Holds only for lists without duplicates, which the flood below guarantees. Six cells in a 3 by 2
// box fill it; an L of three cells in a 2 by 2 box does not.
bool FillsItsBounds(const std::vector<Cell>& cells) {
  const auto [left, right] = std::ranges::minmax(cells, {}, &Cell::x);
  const auto [top, bottom] = std::ranges::minmax(cells, {}, &Cell::y);
  return std::ssize(cells) == (right.x - left.x + 1) * (bottom.y - top.y + 1);
}

// Everything about the floor that shows, whatever the order of its lists.
auto FloorLook(const MvpLevelConfig& config) {
  const auto set = [](const std::vector<Cell>& cells) { return CellSet(cells.begin(), cells.end()); };
  CellSet obstacles;
  for (const MvpObstacleConfig& obstacle : config.obstacles) obstacles.insert(obstacle.position);
  std::map<Cell, ElementColor> colors;
  for (const MvpColoredFloorConfig& floor : config.coloredInGameObstacles)
    colors[floor.position] = floor.color;
  return std::tuple(set(config.emptyCells), obstacles, set(config.pieceLockBlankCells),
                    set(config.unlockedPieceLockCells), colors);
}

}  // namespace

bool BlankRegion::Contains(Cell cell) const { return Has(Cells, cell); }

LockEdgeState BlankRegion::EdgesOf(Cell cell) const {
  const auto open = [&](Cell step) { return !Contains(cell + step); };
  // Both neighbours belong to the region but the diagonal between them does not. In an L of (0,0),
  // (1,0) and (0,1), the cell (0,0) draws its right-down inner corner because (1,1) is missing.
  const auto inner = [&](Cell across, Cell along) {
    return !open(across) && !open(along) && open(across + along);
  };
  return {open(kLeft),       open(kRight),       open(kUp),           open(kDown),
          inner(kLeft, kUp), inner(kRight, kUp), inner(kLeft, kDown), inner(kRight, kDown)};
}

Vec2 BlankRegion::ButtonPoint() const {
  if (FillsItsBounds(Cells)) return Mean(Cells);
  // A region that is no rectangle turns somewhere.
  std::vector<Cell> turns;
  for (Cell cell : Cells) {
    const LockEdgeState edges = EdgesOf(cell);
    // A cell open on two opposite sides lies on a straight run one cell wide and is passed over.
    // In an L of (0,0), (1,0) and (0,1) just (0,0) remains, so the button sits on the bend.
    if (!(edges.Left && edges.Right) && !(edges.Up && edges.Down)) turns.push_back(cell);
  }
  return Mean(turns);
}

Cell BlankRegion::OwnerCell() const {
  const Vec2 button = ButtonPoint();
  // On a tie the earlier cell in the list wins; in a region of two cells both are equally near,
  // and the first carries the button.
  return std::ranges::min(Cells, {}, [&](Cell cell) { return (ToVec2(cell) - button).SquaredLength(); });
}

std::vector<Cell> FindLockedCells(const MvpLevelConfig& config) {
  const PieceLockAllowContext allowed = MvpPieceLockRules::BuildPieceLockAllowContext(config);
  std::vector<Cell> cells;
  // In normal mode no cell counts as locked, whatever the description lists.
  if (allowed.MapHole == MapHoleBoardMode::Normal) return cells;
  for (Cell cell : config.pieceLockBlankCells) {
    if (config.IsInside(cell) && MvpPieceLockRules::IsAllowedPieceLockCell(allowed, cell) &&
        !MvpPieceLockRules::IsCellUnlocked(config, cell))
      cells.push_back(cell);
  }
  return cells;
}

std::vector<BlankRegion> FindLockRegions(const MvpLevelConfig& config) {
  const std::vector<Cell> locked = FindLockedCells(config);
  CellSet unvisited(locked.begin(), locked.end());
  std::vector<BlankRegion> regions;
  for (Cell first : locked) {
    // Erasing doubles as the visited test: a cell already in a region, or listed twice, is
    // skipped.
    if (!unvisited.erase(first)) continue;
    std::vector<Cell> cells{first};
    // The list is both the region and the queue of the flood. It grows inside the loop, so it is
    // walked by index; an iterator would not survive the growth.
    for (size_t next = 0; next < cells.size(); ++next) {
      for (Cell step : {kDown, kRight, kUp, kLeft}) {
        if (const Cell neighbour = cells[next] + step; unvisited.erase(neighbour)) cells.push_back(neighbour);
      }
    }
    regions.push_back({std::move(cells)});
  }
  return regions;
}

void UnlockBlankCells(MvpLevelConfig& config, const std::vector<Cell>& cells) {
  for (Cell cell : cells) {
    std::erase(config.obstacles, MvpObstacleConfig{cell});
    std::erase(config.blackCells, cell);
    // The checks keep both lists free of repeats when a cell is opened again.
    if (!Has(config.unlockedPieceLockCells, cell)) config.unlockedPieceLockCells.push_back(cell);
    if (!Has(config.emptyCells, cell)) config.emptyCells.push_back(cell);
  }
}

bool HasBoardVisualMutation(const MvpLevelConfig& before, const MvpLevelConfig& next) {
  return FloorLook(before) != FloorLook(next);
}

}  // namespace purlwick
