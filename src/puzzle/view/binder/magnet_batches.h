// One use of the magnet as one scene. The cats that the engine pulls in a single call are collected in a
// batch, and set off together when the magnet has reached the piece. No dispenser feeds while a batch is
// open.
#pragma once

#include <map>

#include "base/task.h"
#include "puzzle/view/binder/consume_visual.h"

namespace purlwick {

class BoardContext;
class ConsumePresenter;
class DispenserQueue;
class EntityViews;
class LightHints;
class PurlwickMagentAnimationVisual;

class MagnetBatches {
 public:
  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
    LightHints& light_hints;
    ConsumePresenter& meals;
    DispenserQueue& dispenser_queue;
    PurlwickMagentAnimationVisual& magnet_timeline;
  };

  MagnetBatches(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  // False when the piece has one open.
  bool Open(PieceModel& piece, Vec2 start_world);
  // False unless the meal is the magnet's and its piece has a batch that is still collecting.
  bool TryCollect(const Meal& meal);
  // Both do nothing for a batch that is playing.
  void Commit(int piece_id);
  void Cancel(int piece_id);

  bool IsOpen(int piece_id) const { return batches_.contains(piece_id); }
  bool IsAnyOpen() const { return !batches_.empty(); }
  // Above the timeline's shade while that plays on it, else beneath the others once it is removed.
  void RefreshSortingOrder(const PieceModel& piece) const;

 private:
  struct Batch {
    PieceModel& piece;
    Vec2 start_world;
    std::vector<Meal> meals{};
    std::map<int, int> cats_by_dispenser{};  // Not yet in.
    int cats_out = 0;
    bool committed = false;
    CompletionSource<> all_in{};
  };

  Task<> Play(int piece_id);
  void Pull(Batch& batch);
  void OnCatIn(Batch& batch, const DispenserModel* dispenser);
  void SettleQueue(const ConsumeVisual& last) const;
  void Close(int piece_id);

  BoardContext& board_;
  Uses uses_;
  std::map<int, Batch> batches_;
};

}  // namespace purlwick
