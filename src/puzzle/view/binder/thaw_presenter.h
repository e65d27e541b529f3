// Ice melting and mysteries clearing: a count that goes down, then a pulse during which no dispenser feeds.
#pragma once

#include "base/task.h"

namespace purlwick {

class MvpPieceView;
class PieceModel;
struct BoardSession;

class ThawPresenter {
 public:
  explicit ThawPresenter(BoardSession& board) : board_(board) {}

  void OnFrozenProgressChanged(PieceModel& piece, bool melted);
  void OnMysteryProgressChanged(PieceModel& piece, bool revealed);

 private:
  Task<> Celebrate(Ref<MvpPieceView> view, int sound_id);

  BoardSession& board_;
};

}  // namespace purlwick
