// Ice melting and mysteries clearing: a count that goes down, then a pulse during which no dispenser feeds.
#pragma once

#include "base/task.h"

namespace purlwick {

class BoardContext;
class DispenserQueue;
class EntityViews;
class GlowEffects;
class MvpPieceView;
class PieceModel;

class ThawPresenter {
 public:
  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
    GlowEffects& glows;
    DispenserQueue& dispenser_queue;
  };

  ThawPresenter(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  void OnFrozenProgressChanged(PieceModel& piece, bool melted);
  void OnMysteryProgressChanged(PieceModel& piece, bool revealed);

 private:
  Task<> Celebrate(Ref<MvpPieceView> view, int sound_id);

  BoardContext& board_;
  Uses uses_;
};

}  // namespace purlwick
