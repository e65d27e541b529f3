// Hammers flying to crates. The hit that opens one brings a big hammer down on it, and only at that strike do
// its contents appear; no dispenser feeds until that is over.
#pragma once

#include <map>

#include "puzzle/rules/level_events.h"
#include "puzzle/view/binder/carried_tools.h"
#include "puzzle/view/binder/dispenser_queue.h"

namespace purlwick {

class BoardContext;
class CarriedTools;
class DispenserQueue;
class EntityViews;
class GlowEffects;
class Highlights;
class MvpPieceView;
class PieceRemoval;

class CratePresenter {
 public:
  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
    GlowEffects& glows;
    Highlights& highlights;
    DispenserQueue& dispenser_queue;
    PieceRemoval& removal;
    CarriedTools& carried_tools;
  };

  CratePresenter(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  void OnCrateHit(const CrateHitEvent& hit);
  void OnCrateOpened(PieceModel& crate, const std::vector<PieceModel*>& pieces,
                     const std::vector<CatModel*>& cats);

  bool AwaitsHammer(int crate_id) const { return opening_.contains(crate_id); }
  int Running() const { return running_; }

 private:
  struct Contents {
    std::vector<PieceModel*> pieces;
    std::vector<CatModel*> cats;
  };
  struct Opening {
    explicit Opening(DispenserQueue& queue) : block(queue) {}

    DispenserQueue::Block block;
    Contents contents;
  };

  Task<> Hit(CrateHitEvent hit, CarriedTools::Origin origin);
  Task<> ThrowHammer(CrateHitEvent hit, Ref<MvpPieceView> view, std::optional<Vec2> from);
  Task<> Smash(int crate_id, Ref<MvpPieceView> view);
  void Splinter(MvpPieceView& view) const;
  void Reveal(Contents contents) const;

  BoardContext& board_;
  Uses uses_;
  std::map<int, Opening> opening_;
  int running_ = 0;
};

}  // namespace purlwick
