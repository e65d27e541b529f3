// Walls. Each tile is stitched to its neighbours through a grid of flags that the board fills in.
#pragma once

#include "engine/scene/template.h"
#include "puzzle/rules/board_types.h"
#include "puzzle/view/elements/stitching.h"

namespace purlwick {

// The flags around the walls. Unlike the board, its y grows upward.
class GridRegistry {
 public:
  static constexpr GridLayer NonPlayableTile =
      GridLayer::Obstacle | GridLayer::CardBoxDispenser | GridLayer::TowerDispenser;

  // Both sides are raised to at least 1.
  GridRegistry(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsInside(Int2 cell) const { return cell.x >= 0 && cell.x < width_ && cell.y >= 0 && cell.y < height_; }
  // Outside the grid there is nothing to get, and setting is ignored.
  std::optional<GridLayer> GetCell(Int2 cell) const;
  void SetCell(Int2 cell, GridLayer flags);

 private:
  int width_;
  int height_;
  std::vector<GridLayer> cells_;
};

// One wall tile. Its origin is its cell's top left corner.
class ObstacleView : public Component {
 public:
  // Occupied is floor; NotOccupied is a wall, a dispenser or the grid's end; a cell without flags is neither.
  // Framed is whatever the wall runs round: floor, and dispensers that are not sealed into it.
  static bool CheckRuleForObstacle(GridNeighborState condition, std::optional<GridLayer> cell);

  void EnforceRules(const GridRegistry& grid, Int2 position);
  // The soft edges on show, by which the board is measured.
  std::vector<SpriteRenderer*> GetDisplayedCellRenderers() const;

  std::shared_ptr<SuperCell> superCell;
  PURLWICK_FIELDS(ObstacleView, superCell)

 private:
  std::vector<RuleTileEnforcer> parts_;
};

// Any set of board cells as one slab of stone.
class MvpObstacleRegionView : public Component {
 public:
  // Throws std::invalid_argument without cells or a template.
  void Bind(std::span<const Cell> board_cells, std::shared_ptr<Template> piece_cell_template, float cell_size,
            Vec2 origin);
};

}  // namespace purlwick
