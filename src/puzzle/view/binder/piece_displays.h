// What a piece shows while the engine has run ahead of its cats: the count from before a meal, stepped down
// as each cat arrives, and the model's own again once none is under way.
#pragma once

#include <map>

#include "puzzle/view/binder/consume_visual.h"

namespace purlwick {

class BoardContext;
class EntityViews;
class PieceRemoval;

class PieceDisplays {
 public:
  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
    PieceRemoval& removal;
  };

  PieceDisplays(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  // Each meal passes through these four, in order.
  void Expect(const ConsumeVisual& meal);
  void Depart(const ConsumeVisual& meal);
  void Arrive(const ConsumeVisual& meal);
  void Release(const ConsumeVisual& meal);

  // The piece's last dispenser cat is in.
  void EndDispenserCount(int piece_id) const;

 private:
  // The cats of a pull share one count.
  struct MagnetHold {
    int cats = 0;
    PieceCount shown;
  };

  void Show(const PieceModel& piece, PieceCount count) const;
  void ShowModel(const PieceModel& piece) const;

  BoardContext& board_;
  Uses uses_;
  std::map<int, MagnetHold> magnet_holds_;
  // By piece, the cat whose hold is on show. An earlier one that lands meanwhile must not end it.
  std::map<int, int> holders_;
};

}  // namespace purlwick
