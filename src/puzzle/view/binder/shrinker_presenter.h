// Shows the shrinker at work, as an item or as a timeline, and tells the booster when to apply the shrink.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "base/task.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class MvpPieceView;
class PieceModel;
struct BoardSession;

class ShrinkerPresenter {
 public:
  using Callback = std::function<void()>;

  explicit ShrinkerPresenter(BoardSession& board) : board_(board) {}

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

  BoardSession& board_;
  std::set<int> shrinking_;
};

}  // namespace purlwick
