// A level description compiled for searching: cells, pieces and cats as dense indexes, and every
// table that does not change during play. Immutable, so all searches of a session share one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/rules/level_config.h"
#include "puzzle/solver/cell_mask.h"
#include "puzzle/solver/packed_state.h"
#include "puzzle/solver/solver_action.h"

namespace purlwick {

struct PurlwickSolverCellDefinition {
  bool IsPlayable = false;
  bool IsFixedBlocked = false;
  bool HasColoredFloor = false;
  ElementColor FloorColor{};
};

struct PurlwickSolverCatGateDefinition {
  Int2 LocalPosition;
  CatGateDirection Directions{};
};

// Progress values are those of the board that was compiled; the live ones are in the packed state.
struct PurlwickSolverPieceDefinition {
  int Id = 0;
  int PositionCell = 0;
  Int2 Position;
  PieceBehaviorType Behavior{};
  ElementColor OuterColor{};
  bool HasStar = false;
  int OuterRequiredCats = 0;
  int OuterConsumedCats = 0;
  int InitialIceCount = 0;
  int IceProgress = 0;
  bool HasInnerLayer = false;
  ElementColor InnerLayerColor{};
  int InnerLayerCatsRequired = 0;
  int InnerConsumedCats = 0;
  MovementConstraint Constraint{};
  bool HasLock = false;
  int KeysRequired = 0;
  int KeysProgress = 0;
  ElementColor LockColor{};
  int CrateCatsNeededToOpen = 0;
  int CrateHitProgress = 0;
  int MysteryCount = 0;
  std::vector<Int2> FootprintLocals;
  std::vector<PurlwickSolverCatGateDefinition> CatGates;

  // Derived by the compiler.
  std::vector<int> CellOffsets;         // per local: added to the anchor's index, gives the cell's
  std::vector<uint8_t> GateDirections;  // per local: ToFlag of each direction in which no cat is taken
  uint8_t AllowedDirections = 0;        // ToFlag of each direction that the constraint allows
  int CoveringCrateIndex = -1;          // the crate that holds this piece down until it opens
  std::vector<int> GroupIndices;
  CellMask OuterAnchors;  // where the piece fits the fixed board, coloured floors included
  CellMask InnerAnchors;  // the same while its inner layer is active

  bool IsGoal() const { return Behavior == PieceBehaviorType::Goal; }
  bool IsStone() const { return Behavior == PieceBehaviorType::Stone; }
  bool IsCrate() const { return Behavior == PieceBehaviorType::Crate; }
  int Area() const { return static_cast<int>(CellOffsets.size()); }
  bool Allows(PurlwickSolverDirection direction) const { return AllowedDirections & ToFlag(direction); }
  bool IsGateBlocked(int local, PurlwickSolverDirection direction) const {
    return GateDirections[local] & ToFlag(direction);
  }
};

struct PurlwickSolverCatDefinition {
  int Id = 0;
  int PositionCell = 0;  // cats never move; a queued cat has its dispenser's cell
  Int2 Position;
  ElementColor Color{};
  bool HasStar = false;
  bool HasKey = false;
  ElementColor KeyColor{};
  bool HasHand = false;
  bool HasScissors = false;
  ElementColor ScissorsColor{};
  purlwick::CollectChipType CollectChipType{};
  bool IsPinata = false;

  // Derived by the compiler.
  int DispenserIndex = -1;
  int QueueIndex = -1;
  int CatsBehind = 0;  // in its dispenser's queue

  bool IsQueued() const { return DispenserIndex >= 0; }
};

// A cell from which a dispenser feeds.
struct PurlwickSolverTrigger {
  int Dispenser = 0;
  int Cell = 0;
  PurlwickSolverDirection TowardDispenser{};
};

struct PurlwickSolverDispenserDefinition {
  int Id = 0;
  int PositionCell = 0;
  Int2 Position;
  DispenserType Type{};
  DispenserDirection Facing{};
  std::vector<int> CatIndices;                  // head first
  std::vector<PurlwickSolverTrigger> Triggers;  // those a piece can stand on
};

struct PurlwickSolverRopeDefinition {
  int Id = 0;
  ElementColor Color{};
  int InitialCount = 0;
  CellMask Cells;
};

struct PurlwickSolverBarricadeDefinition {
  int Id = 0;
  int PositionCell = 0;
  DispenserDirection Direction{};
  int InitialCount = 0;
  std::vector<CellMask> CellsByLength;  // from length 0 to where it leaves the board
};

struct PurlwickSolverCombinedGroupDefinition {
  int Id = 0;
  std::vector<int> PieceIndices;
};

class PurlwickSolverLevel {
 public:
  static constexpr int MaximumCellCount = 254;
  static constexpr uint8_t RemovedCell = 255;

  // Null, with the first fault of the description in `error`, when it cannot be compiled.
  // A description cannot say that a piece lying under two crates was freed by the first of them, so a
  // board in play names its `uncovered_piece_ids`.
  static std::shared_ptr<const PurlwickSolverLevel> TryCompile(const MvpLevelConfig& config,
                                                               std::string& error,
                                                               std::span<const int> uncovered_piece_ids = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  const PurlwickStateLayout& Layout() const { return layout_; }
  // The board as compiled. Throws std::invalid_argument when a counter does not fit its byte.
  PurlwickCapturedState CreateInitialState() const;
  bool Fits(const PurlwickCapturedState& state) const {
    return std::ssize(state.Bytes) == layout_.StateStride;
  }

  const std::vector<PurlwickSolverCellDefinition>& Cells() const { return cells_; }
  const std::vector<PurlwickSolverPieceDefinition>& Pieces() const { return pieces_; }
  const std::vector<PurlwickSolverCatDefinition>& Cats() const { return cats_; }  // board cats first
  const std::vector<PurlwickSolverDispenserDefinition>& Dispensers() const { return dispensers_; }
  const std::vector<PurlwickSolverRopeDefinition>& Ropes() const { return ropes_; }
  const std::vector<PurlwickSolverBarricadeDefinition>& Barricades() const { return barricades_; }
  const std::vector<PurlwickSolverCombinedGroupDefinition>& CombinedGroups() const { return groups_; }

  int CellCount() const { return width_ * height_; }
  int PieceCount() const { return static_cast<int>(pieces_.size()); }
  int CatCount() const { return static_cast<int>(cats_.size()); }
  int DispenserCount() const { return static_cast<int>(dispensers_.size()); }
  int RopeCount() const { return static_cast<int>(ropes_.size()); }
  int BarricadeCount() const { return static_cast<int>(barricades_.size()); }
  int CombinedGroupCount() const { return static_cast<int>(groups_.size()); }

  // -1 for an unknown id.
  int GetPieceIndex(int piece_id) const;
  int GetCatIndex(int cat_id) const;

  bool IsInside(Int2 cell) const { return cell.x >= 0 && cell.x < width_ && cell.y >= 0 && cell.y < height_; }
  int ToCell(Int2 cell) const { return IsInside(cell) ? cell.x + cell.y * width_ : -1; }
  Int2 ToPosition(int cell) const { return {cell % width_, cell / width_}; }
  bool IsPlayableCell(int cell) const {
    return cell >= 0 && cell < CellCount() && cells_[cell].IsPlayable && !cells_[cell].IsFixedBlocked;
  }
  // RemovedCell past the edge, and from RemovedCell. No set of cells contains that value.
  int Neighbor(int cell, PurlwickSolverDirection direction) const {
    return neighbors_[cell][static_cast<int>(direction)];
  }
  // Steps over the fixed board, ignoring all that moves or wears away; -1 when there is no way.
  int GetStaticDistance(int from_cell, int to_cell) const {
    return distances_[from_cell * CellCount() + to_cell];
  }

  // The cells of a piece at an anchor; empty at RemovedCell and where it would overhang the board.
  const CellMask& Footprint(int piece, int anchor) const {
    return footprints_[piece * (CellCount() + 1) + (anchor < CellCount() ? anchor : CellCount())];
  }
  // The board cats that started on a cell, in index order: one, on any authored board.
  std::span<const int> CatsStartingAt(int cell) const { return cell_cats_[cell]; }
  // In dispenser order.
  std::span<const PurlwickSolverTrigger> TriggersAt(int cell) const { return cell_triggers_[cell]; }

 private:
  friend class SolverLevelCompiler;
  using IdIndex = std::vector<std::pair<int, int>>;  // sorted by id

  int width_ = 0;
  int height_ = 0;
  PurlwickStateLayout layout_;
  std::vector<PurlwickSolverCellDefinition> cells_;
  std::vector<PurlwickSolverPieceDefinition> pieces_;
  std::vector<PurlwickSolverCatDefinition> cats_;
  std::vector<PurlwickSolverDispenserDefinition> dispensers_;
  std::vector<PurlwickSolverRopeDefinition> ropes_;
  std::vector<PurlwickSolverBarricadeDefinition> barricades_;
  std::vector<PurlwickSolverCombinedGroupDefinition> groups_;
  IdIndex piece_indexes_;
  IdIndex cat_indexes_;
  std::array<std::array<uint8_t, 4>, 256> neighbors_{};
  std::vector<int16_t> distances_;
  std::vector<CellMask> footprints_;
  std::vector<std::vector<int>> cell_cats_;
  std::vector<std::vector<PurlwickSolverTrigger>> cell_triggers_;
};

}  // namespace purlwick
