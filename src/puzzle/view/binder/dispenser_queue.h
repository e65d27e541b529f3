// Paces the dispensers. Their cats enter a piece one at a time, each after the queue has walked forward, and
// the engine is let feed another only when the board is ready to show it.
#pragma once

#include <deque>
#include <map>
#include <set>

#include "base/task.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/consume_visual.h"

namespace purlwick {

class BoardContext;
class ConsumePresenter;
class EntityViews;
class LightHints;
class MagnetBatches;
class PieceDisplays;

class DispenserQueue {
 public:
  // No dispenser feeds while one of these is held.
  class Block {
   public:
    explicit Block(DispenserQueue& queue) : queue_(queue) { ++queue_.blocks_; }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block();

   private:
    DispenserQueue& queue_;
  };

  // The collaborators it works with.
  struct Uses {
    EntityViews& views;
    LightHints& light_hints;
    ConsumePresenter& meals;
    PieceDisplays& displays;
    MagnetBatches& magnet;
  };

  DispenserQueue(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  void Enqueue(Meal meal);
  // Brings the dispenser's display to what follows the cat's leaving. Nothing for a cat from the board.
  void ShowDeparture(Meal meal);
  void Redraw(DispenserModel& dispenser) const;

  DispenserGate Gate() const;
  // Works off one of the feeds that the gate held back, from the next frame on.
  void FeedWhenReady();
  bool IsAnyViewBusy() const;

 private:
  struct Lane {
    std::deque<Meal> waiting;
    std::set<int> dispenser_ids;  // Those whose display is overridden for this piece.
    bool occupied = false;        // A cat has set off and not yet made way, or waits for its dispenser.
    int flying = 0;
  };

  bool IsBusy(const DispenserModel& dispenser) const;
  void StartNext(int piece_id);
  Task<> StartNextWhenFree(int piece_id, DispenserModel* dispenser);
  Task<> MakeWay(int piece_id, DispenserModel* dispenser);
  Task<> WalkAfterClaw(Meal meal);
  void Walk(const ConsumeVisual& meal, std::function<void()> on_walked) const;
  Task<> Feed();

  BoardContext& board_;
  Uses uses_;
  std::map<int, Lane> lanes_;  // By piece; never erased, so references last.
  int blocks_ = 0;
};

}  // namespace purlwick
