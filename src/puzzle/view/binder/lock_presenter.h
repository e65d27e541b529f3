// Keys flying to their locks. A lock stays drawn shut, counting the keys still in the air, until the last one
// lands; and no dispenser feeds from the moment the engine opens it until it is seen open.
#pragma once

#include <map>

#include "puzzle/view/binder/carried_tools.h"
#include "puzzle/view/binder/dispenser_queue.h"

namespace purlwick {

class BoardContext;
class CarriedTools;
class DispenserQueue;
class EntityViews;
class GlowEffects;

class LockPresenter {
 public:
  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
    GlowEffects& glows;
    DispenserQueue& dispenser_queue;
    CarriedTools& carried_tools;
  };

  LockPresenter(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  // Without a cat the magnet has turned the lock.
  void OnLockProgressChanged(PieceModel& piece, CatModel* key_cat, Cell source);

 private:
  Task<> FlyKey(PieceModel* piece, CatModel* cat, Cell source, CarriedTools::Origin origin);
  Node& CreateKey(CatModel& cat, Vec2 world) const;
  // Shows the lock as the keys that have landed leave it.
  void Turn(const PieceModel& piece);
  Task<> Open(int piece_id);

  BoardContext& board_;
  Uses uses_;
  std::map<int, int> keys_in_the_air_;
  std::map<int, DispenserQueue::Block> opening_;
};

}  // namespace purlwick
