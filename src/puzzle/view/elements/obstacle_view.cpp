/*
 * Draws walls in two ways. ObstacleView works tile by tile: its rule tiles ask about neighbouring
 * cells, and the answers come from the flags in a GridRegistry, which must therefore be filled in
 * around a tile before EnforceRules runs. MvpObstacleRegionView ignores the grid and hands its
 * cells to a PieceShapeView as a single stone shape.
 */
#include "puzzle/view/elements/obstacle_view.h"

#include "puzzle/rules/coord_converter.h"
#include "puzzle/view/elements/color_palette.h"
#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/piece_shape_view.h"
#include "puzzle/view/sorting_order.h"

namespace purlwick {

// The cells are sized from the members, which are already raised to 1 and are declared before
// them. They start without flags.
GridRegistry::GridRegistry(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      cells_(static_cast<size_t>(width_) * height_) {}

std::optional<GridLayer> GridRegistry::GetCell(Int2 cell) const {
  if (!IsInside(cell)) return std::nullopt;
  return cells_[cell.y * width_ + cell.x];
}

void GridRegistry::SetCell(Int2 cell, GridLayer flags) {
  if (IsInside(cell)) cells_[cell.y * width_ + cell.x] = flags;
}

bool ObstacleView::CheckRuleForObstacle(GridNeighborState condition, std::optional<GridLayer> cell) {
  // A dispenser cell meets both Framed and NotOccupied, unless it also carries the Obstacle flag,
  // which rules out Framed.
  if (condition == GridNeighborState::Framed) {
    return cell && !HasAny(*cell, GridLayer::Obstacle) &&
           HasAny(*cell, GridLayer::Empty | GridRegistry::NonPlayableTile);
  }
  // This comes before the test for floor, so a cell flagged both Empty and as a dispenser counts
  // as NotOccupied.
  if (!cell || HasAny(*cell, GridRegistry::NonPlayableTile))
    return condition == GridNeighborState::NotOccupied;
  return HasAny(*cell, GridLayer::Empty) && condition == GridNeighborState::Occupied;
}

void ObstacleView::EnforceRules(const GridRegistry& grid, Int2 position) {
  if (!superCell) return;
  // The parts are made once, on the first call with a super cell; later calls only choose among
  // their variants again.
  if (parts_.empty()) {
    for (const RuleTile& tile : superCell->tiles) parts_.emplace_back(tile, GetNode());
  }
  const RuleDelegate holds = [&](GridNeighborState condition, Int2 neighbor) {
    return CheckRuleForObstacle(condition, grid.GetCell(neighbor));
  };
  for (RuleTileEnforcer& part : parts_) {
    part.EnforceRules(position, holds, RuleTileEnforcer::Variants::ByRuleWherePaired);
  }
}

std::vector<SpriteRenderer*> ObstacleView::GetDisplayedCellRenderers() const {
  std::vector<SpriteRenderer*> edges;
  for (const RuleTileEnforcer& part : parts_) {
    SpriteRenderer* shown = part.Shown();
    if (!shown || !shown->IsActiveAndEnabled()) continue;
    // The edges are recognised by the names of their variants, so renaming those in the asset
    // drops them from the result.
    const std::string& name = part.ShownVariant()->name;
    if (name == "Soft Edge Horizontal" || name == "Soft Edge Vertical") edges.push_back(shown);
  }
  return edges;
}

void MvpObstacleRegionView::Bind(std::span<const Cell> board_cells,
                                 std::shared_ptr<Template> piece_cell_template, float cell_size,
                                 Vec2 origin) {
  if (board_cells.empty()) throw std::invalid_argument("障碍区域至少需要 1 个棋盘格。");
  if (!piece_cell_template) throw std::invalid_argument("pieceCellTemplate");

  // The anchor is the corner of the bounds and need not be one of the cells: (3,5) and (4,4) give
  // anchor (3,4) and locals (0,1) and (1,0).
  const Cell anchor = Footprint(board_cells).Min();
  std::vector<Cell> locals;
  for (const Cell cell : board_cells) locals.push_back(cell - anchor);
  GetNode().SetPosition(MvpCoordConverter::GridToWorld(anchor, cell_size, origin));

  // Binding again reuses the shape already on the node.
  PieceShapeView& shape = GetNode().GetOrAddComponent<PieceShapeView>();
  shape.Configure(std::move(piece_cell_template), cell_size);
  shape.SetStructure(locals);
  shape.SetVisualState({.outerColor = MvpViewColorPalette::GetObstacleBaseColor(),
                        .bodyColor = MvpViewColorPalette::GetObstacleBaseColor(),
                        .stone = true,
                        .sortingOrder = MvpSortingOrder::Obstacle});
}

}  // namespace purlwick
