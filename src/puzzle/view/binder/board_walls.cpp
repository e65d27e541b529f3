/*
 * Plans the board's wall tiles and spawns them. WallPlan puts its questions about the engine's
 * grid to a Survey, fills a rule grid with one extra cell on each side, and lists the cell of each
 * tile once. RebuildWalls discards the old tiles, then spawns one per listed cell and hands it the
 * finished rule grid with its own place in it.
 */
#include "puzzle/view/binder/board_walls.h"

#include "base/format.h"
#include "puzzle/rules/piece_lock_rules.h"
#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

// What the walls need to know of a cell. On a board opened up to its whole rectangle, dispensers are no
// longer content: those off the floor become part of the wall.
class Survey {
 public:
  explicit Survey(const MvpLevelRuntime& runtime)
      : rectangle(MvpPieceLockRules::ResolveMapHoleMode(runtime.Config()) == MapHoleBoardMode::Rectangle),
        grid_(runtime.Grid()) {}

  bool IsOuterRing(Cell cell) const {
    // An obstacle counts only with content one step from it: given an obstacle at (0, 2) and floor
    // at (1, 2), the outside cell (-1, 2) still joins the ring.
    return !grid_.IsInside(cell) && std::ranges::any_of(kMoveOffsets, [&](Cell step) {
      const Cell next = cell + step;
      return IsContent(next) || (grid_.HasLayer(next, GridLayer::Obstacle) && TouchesContent(next));
    });
  }
  bool IsSealedDispenser(Cell cell) const {
    return rectangle && grid_.HasLayer(cell, DispenserModel::kLayers) &&
           !grid_.HasLayer(cell, GridLayer::Empty) && TouchesContent(cell);
  }
  GridLayer FlagsOf(Cell cell) const {
    GridLayer flags = IsOuterRing(cell) || IsSealedDispenser(cell) ? GridLayer::Obstacle : GridLayer::None;
    const auto copy = [&](GridLayer layer) {
      if (grid_.HasLayer(cell, layer)) flags = flags | layer;
    };
    copy(GridLayer::Empty);
    copy(GridLayer::Obstacle);
    // Empty has to be copied before this test, which reads it from the flags. On a rectangle board
    // a dispenser on the floor loses its dispenser flags, while a sealed one keeps them beside
    // Obstacle.
    if (!rectangle || !HasAny(flags, GridLayer::Empty)) {
      copy(GridLayer::CardBoxDispenser);
      copy(GridLayer::TowerDispenser);
    }
    return flags;
  }

  const bool rectangle;

 private:
  bool IsContent(Cell cell) const {
    return grid_.HasLayer(cell, GridLayer::Empty | GridLayer::Piece | GridLayer::Cat) ||
           (!rectangle && grid_.HasLayer(cell, DispenserModel::kLayers));
  }
  bool TouchesContent(Cell cell) const {
    return std::ranges::any_of(kMoveOffsets, [&](Cell step) { return IsContent(cell + step); });
  }

  const MvpGridRegistry& grid_;
};

std::vector<Cell> RingAround(CellBounds box) {
  // The rows take the corners and the columns leave them out, so no cell comes twice: a box 2 wide
  // and 3 high gives 8 + 6 = 14 cells.
  std::vector<Cell> ring;
  for (int x = box.min.x - 1; x <= box.max.x + 1; ++x) {
    ring.insert(ring.end(), {{x, box.min.y - 1}, {x, box.max.y + 1}});
  }
  for (int y = box.min.y; y <= box.max.y; ++y)
    ring.insert(ring.end(), {{box.min.x - 1, y}, {box.max.x + 1, y}});
  return ring;
}

}  // namespace

WallPlan::WallPlan(const MvpLevelRuntime& runtime) : rules(runtime.Width() + 2, runtime.Height() + 2) {
  const Survey survey(runtime);
  CellSet listed;
  const auto add_tile = [&](Cell cell) {
    if (listed.insert(cell).second) tiles.push_back(cell);
  };

  for (const ObstacleModel* obstacle : runtime.Obstacles()) add_tile(obstacle->Position());
  for (const DispenserModel* dispenser : runtime.Dispensers()) {
    if (survey.IsSealedDispenser(dispenser->Position())) add_tile(dispenser->Position());
  }
  // The scan goes one cell past the grid on each side. At a height of 5, y = -1 lands in rule row
  // 6 and y = 5 in row 0.
  for (int y = -1; y <= runtime.Height(); ++y) {
    for (int x = -1; x <= runtime.Width(); ++x) {
      rules.SetCell(RuleCell({x, y}), survey.FlagsOf({x, y}));
      if (survey.IsOuterRing({x, y})) add_tile({x, y});
    }
  }
  const auto map = survey.rectangle ? MvpPieceLockRules::TryBuildMapHoleBoardBounds(runtime) : std::nullopt;
  if (!map) return;
  for (Cell cell : RingAround(*map)) {
    rules.SetCell(RuleCell(cell), GridLayer::Obstacle);
    add_tile(cell);
  }
}

void RebuildWalls(const BoardContext& board) {
  for (Node& child : board.root->Children()) {
    // Old tiles are known by this prefix alone, so the names given below must keep it.
    if (child.Name().starts_with("Obstacle_")) Discard(&child);
  }
  const WallPlan plan(*board.runtime);
  for (Cell cell : plan.tiles) {
    Node& tile = board.Spawn(*board.templates.ObstacleTemplate, Format("Obstacle_{0}_{1}", cell.x, cell.y));
    tile.SetPosition(board.WorldOf(cell) + Vec2{-0.5f, 0.5f} * board.cell_size);
    RequirePart<ObstacleView>(tile).EnforceRules(plan.rules, plan.RuleCell(cell));
  }
}

}  // namespace purlwick
