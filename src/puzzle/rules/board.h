// The state of a board: its models, where they lie and what covers what. It applies no rule and raises
// no event; it is private to MvpLevelRuntime and its collaborators, which do.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "puzzle/rules/piece_model.h"

namespace purlwick {

class Board {
 public:
  explicit Board(MvpLevelConfig description);

  bool Holds(const PieceModel& piece) const { return std::ranges::find(pieces, &piece) != pieces.end(); }
  bool Holds(const CatModel& cat) const { return std::ranges::find(cats, &cat) != cats.end(); }
  bool Holds(const DispenserModel& dispenser) const {
    return std::ranges::find(dispensers, &dispenser) != dispensers.end();
  }

  MvpBombController& Bombs() { return *bombs_; }
  // Nothing may change between an explosion and the player's choosing to go on.
  bool IsHalted() const { return bombs_->HasExploded(); }
  bool IsClosedLockCell(Cell cell) const;

  void Remove(PieceModel& piece);
  // Does nothing for a cat that is not on the board.
  void Remove(CatModel& cat);
  // Takes floor, obstacles and lock cells from `source`; if it throws, nothing has changed.
  void ReplaceFloor(const MvpLevelConfig& source);
  // A cat that is nowhere on the board, for an event to carry.
  CatModel& MakeStandInCat(const MvpCatConfig& config);

  MvpLevelConfig config;
  MvpGridRegistry grid;
  // Everything in these five lists is registered in the grid.
  std::vector<EmptyCellModel*> empty_cells;
  std::vector<ObstacleModel*> obstacles;
  std::vector<PieceModel*> pieces;
  std::vector<CatModel*> cats;
  std::vector<DispenserModel*> dispensers;
  std::vector<RopeModel*> ropes;
  std::vector<BarricadeModel*> barricades;
  CellSet unlocking_cells;
  int collected_pinata_count = 0;

 private:
  void BuildFloor();
  void BuildPiecesAndGroups();
  void BuildCatsAndDispensers();
  void CoverWhatLiesUnderCrates();

  // Every model ever made. Groups, bombs, queued feeds and views all go on pointing at the ones that
  // have left the board, so none is freed or moved before the board is.
  struct {
    std::deque<EmptyCellModel> empty_cells;
    std::deque<ObstacleModel> obstacles;
    std::deque<PieceModel> pieces;
    std::deque<CombinedPieceGroupModel> groups;
    std::deque<CatModel> cats;
    std::deque<DispenserModel> dispensers;
    std::deque<RopeModel> ropes;
    std::deque<BarricadeModel> barricades;
  } store_;
  std::optional<MvpBombController> bombs_;
};

// The board as a description from which it can be built again.
MvpLevelConfig SnapshotOf(const Board& board);

}  // namespace purlwick
