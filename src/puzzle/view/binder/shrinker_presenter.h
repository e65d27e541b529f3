// Shows the shrinker at work, as an item or as a timeline, and tells the booster when to apply the shrink.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "base/task.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class BoardContext;
class CellTops;
class EntityViews;
class Highlights;
class MagnetBatches;
class MvpPieceView;
class PieceModel;

class ShrinkerPresenter {
 public:
  using Callback = std::function<void()>;

  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
    CellTops& cell_tops;
    Highlights& highlights;
    MagnetBatches& magnet;
  };

  ShrinkerPresenter(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  // Both refuse a piece that is being shrunk.
  bool TryPlayItem(MvpPieceView& view, Cell tapped, std::vector<Cell> footprint, Callback on_shrink,
                   Callback on_cancelled);
  bool TryPlayTimeline(MvpPieceView& view, Cell tapped, std::function<bool()> on_shrink, Callback on_settled);
  void OnPieceShrunk(PieceModel& piece, const std::vector<PieceModel*>& released) const;

 private:
  Task<> PlayItem(Ref<MvpPieceView> view, Cell tapped, std::vector<Cell> footprint, Callback on_shrink,
                  Callback on_cancelled);
  // Ends when the piece has been hit.
  Task<> Fire(Ref<MvpPieceView> view, Cell tapped);
  Task<> PlayTimeline(Ref<MvpPieceView> view, Cell tapped, std::function<bool()> on_shrink,
                      Callback on_settled);

  BoardContext& board_;
  Uses uses_;
  std::set<int> shrinking_;
};

}  // namespace purlwick
