// The live models of everything on a board but the pieces. The rules engine owns them, keeps them
// alive as long as itself (eaten or not) and is the only code that changes them.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "puzzle/rules/bombs.h"
#include "puzzle/rules/grid_registry.h"
#include "puzzle/rules/level_config.h"

namespace purlwick {

class GridOccupantBase : public IGridFootprint {
 public:
  // Models are known by their address.
  GridOccupantBase(const GridOccupantBase&) = delete;
  GridOccupantBase& operator=(const GridOccupantBase&) = delete;

  Cell Position() const final { return position_; }
  const std::vector<Cell>& Locals() const final { return locals_; }

 protected:
  explicit GridOccupantBase(Cell position, std::vector<Cell> locals = {Cell{0, 0}});

  Cell position_;
  std::vector<Cell> locals_;
};

// One cell of floor.
class EmptyCellModel final : public GridOccupantBase {
 public:
  static constexpr GridLayer kLayers = GridLayer::Empty;

  EmptyCellModel(Cell position, std::optional<ElementColor> floor_color)
      : GridOccupantBase(position), floor_color_(floor_color) {}

  GridLayer Layer() const override { return kLayers; }
  bool IsColoredFloor() const { return floor_color_.has_value(); }
  // The only colour of piece that may enter a coloured floor.
  ElementColor AllowedColor() const { return floor_color_.value_or(ElementColor{}); }

 private:
  std::optional<ElementColor> floor_color_;
};

class ObstacleModel final : public GridOccupantBase {
 public:
  static constexpr GridLayer kLayers = GridLayer::Obstacle;

  explicit ObstacleModel(Cell position) : GridOccupantBase(position) {}

  GridLayer Layer() const override { return kLayers; }
};

// A cat on the board, or in a dispenser's queue, where its position is the dispenser's.
class CatModel final : public GridOccupantBase {
 public:
  static constexpr GridLayer kLayers = GridLayer::Cat;

  // `id` and `position` take the place of the record's.
  CatModel(int id, Cell position, const MvpCatConfig& config);

  GridLayer Layer() const override { return kLayers; }
  int Id() const { return marks_.id; }
  ElementColor Color() const { return marks_.color; }
  bool HasStar() const { return marks_.hasStar; }
  bool HasKey() const { return marks_.hasKey; }
  ElementColor KeyColor() const { return marks_.keyColor; }
  bool HasHand() const { return marks_.hasHand; }
  bool HasScissors() const { return marks_.hasScissors; }
  ElementColor ScissorsColor() const { return marks_.scissorsColor; }
  purlwick::FennowCupType FennowCupType() const { return marks_.fennowCupType; }
  bool IsPinata() const { return marks_.isPinata; }
  purlwick::CollectChipType CollectChipType() const { return marks_.collectChipType; }
  bool HasCollectChip() const { return marks_.collectChipType != purlwick::CollectChipType::NONE; }
  int CoveringCrateId() const { return covering_crate_id_; }
  bool IsCoveredByCrate() const { return covering_crate_id_ > 0; }
  // Null unless the cat carries a bomb.
  MvpAngryCatTimer* AngryTimer() const { return angry_timer_.get(); }
  bool HasBomb() const { return angry_timer_ != nullptr; }

  MvpCatConfig ToConfig() const;

  void SetPosition(Cell cell) { position_ = cell; }
  void ClearKey();
  void SetCoveredByCrate(int crate_id) { covering_crate_id_ = std::max(crate_id, 0); }
  void RevealFromCrate() { covering_crate_id_ = 0; }
  // A bomb cat takes no chip.
  void SetCollectChipType(purlwick::CollectChipType type);

 private:
  MvpCatConfig marks_;
  int covering_crate_id_ = 0;
  std::unique_ptr<MvpAngryCatTimer> angry_timer_;
};

// A card box, which feeds the cell it faces, or a tower, which feeds its four neighbours.
class DispenserModel final : public GridOccupantBase {
 public:
  static constexpr GridLayer kLayers = GridLayer::CardBoxDispenser | GridLayer::TowerDispenser;
  using CatPredicate = std::function<bool(const CatModel&)>;

  struct Taken {
    CatModel& cat;
    int queue_index;  // Where it stood; 0 is the head.
  };

  DispenserModel(int id, const MvpDispenserConfig& config, std::deque<CatModel*> queue);

  GridLayer Layer() const override {
    return type_ == DispenserType::CardBox ? GridLayer::CardBoxDispenser : GridLayer::TowerDispenser;
  }
  int Id() const { return id_; }
  DispenserType Type() const { return type_; }
  DispenserDirection Facing() const { return facing_; }

  // Head first.
  const std::deque<CatModel*>& Queue() const { return queue_; }
  int QueueCount() const { return static_cast<int>(queue_.size()); }
  // These give null when there is no such cat.
  CatModel* TryPeek() const { return TryPeekAt(0); }
  CatModel* TryPeekAt(int index) const;
  CatModel* TryFindFirstMatch(const CatPredicate& predicate) const;
  CatModel* TryPop();
  std::optional<Taken> TryTakeFirstMatch(const CatPredicate& predicate);

 private:
  int id_;
  DispenserType type_;
  DispenserDirection facing_;
  std::deque<CatModel*> queue_;
};

// Blocks its cells until scissors of its colour have cut it through. Not an occupant of the grid.
class RopeModel {
 public:
  RopeModel(int id, const MvpRopeConfig& config);

  int Id() const { return id_; }
  ElementColor Color() const { return color_; }
  const std::vector<Cell>& Cells() const { return cells_; }
  int InitialCount() const { return initial_count_; }
  int RemainingCount() const { return remaining_count_; }
  bool IsActive() const { return remaining_count_ > 0; }
  bool IsVisuallyActive() const { return IsActive() || pending_visual_removal_; }
  // A rope goes on blocking after its last cut, until its view has shown it gone.
  bool Contains(Cell cell) const;

  bool TryCut();
  // The one change that the view makes.
  void ClearPendingVisualRemoval() { pending_visual_removal_ = false; }

 private:
  int id_;
  ElementColor color_;
  std::vector<Cell> cells_;
  int initial_count_;
  int remaining_count_;
  bool pending_visual_removal_ = false;
};

// A straight barrier that gives up its far end with each meal. Not an occupant of the grid.
class BarricadeModel {
 public:
  BarricadeModel(int id, const MvpBarricadeConfig& config);

  // Up runs down the screen and Down up it, unlike FacingOffset. Level files rely on that.
  static constexpr Cell GetStep(DispenserDirection direction) {
    switch (direction) {
      case DispenserDirection::Up: return {0, 1};
      case DispenserDirection::Right: return {1, 0};
      case DispenserDirection::Down: return {0, -1};
      case DispenserDirection::Left: return {-1, 0};
    }
    return {0, 0};
  }

  int Id() const { return id_; }
  Cell Position() const { return position_; }
  DispenserDirection Direction() const { return direction_; }
  int InitialCount() const { return initial_count_; }
  int RemainingCount() const { return remaining_count_; }
  bool IsActive() const { return remaining_count_ > 0; }
  // The cell `index` steps from Position().
  Cell CellAt(int index) const;
  bool Contains(Cell cell) const;

  bool TryReduce();

 private:
  int id_;
  Cell position_;
  DispenserDirection direction_;
  int initial_count_;
  int remaining_count_;
};

}  // namespace purlwick
