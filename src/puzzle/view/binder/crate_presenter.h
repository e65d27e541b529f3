// Hammers flying to crates. The hit that opens one brings a big hammer down on it, and only at that strike do
// its contents appear; no dispenser feeds until that is over.
#pragma once

#include <map>

#include "puzzle/rules/level_events.h"
#include "puzzle/view/binder/carried_tools.h"
#include "puzzle/view/binder/dispenser_queue.h"

namespace purlwick {

class MvpPieceView;

class CratePresenter {
 public:
  explicit CratePresenter(BoardSession& board) : board_(board) {}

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

  BoardSession& board_;
  std::map<int, Opening> opening_;
  int running_ = 0;
};

}  // namespace purlwick
