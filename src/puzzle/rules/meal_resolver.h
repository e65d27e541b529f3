// What follows when a piece eats a cat: keys, hands and scissors act, a barricade wears down, finished
// layers thaw and reveal the other pieces, finished pieces leave, and the level may end.
#pragma once

#include "puzzle/rules/board.h"
#include "puzzle/rules/dispenser_feeder.h"
#include "puzzle/rules/level_events.h"

namespace purlwick {

struct Meal {
  PieceModel& piece;
  CatModel& cat;
  Cell cell;  // Where it lands in the piece; keys and hands seek their targets from here.
  MvpConsumeVisualSource source = MvpConsumeVisualSource::NormalMove;
  DispenserModel* dispenser = nullptr;  // The queue that the cat has already been taken from.
  int queue_index = -1;
};

class MealResolver {
 public:
  MealResolver(Board& board, MvpLevelEvents& events, DispenserFeeder& feeder)
      : board_(board), events_(events), feeder_(feeder) {}

  // Runs `action` and reports its meals as one ConsumeBatchCompleted. Batches nest.
  template <class Action>
  void InBatch(Action action) {
    BeginBatch();
    try {
      action();
    } catch (...) {
      --batch_depth_;
      throw;
    }
    EndBatch();
  }

  void Eat(const Meal& meal);
  // For a piece that has just moved: the cats under it, and the dispensers that it touches.
  void CollectUnder(PieceModel& piece);
  // Eats the head cat and queues the dispenser's next feed.
  bool Feed(const DispenserFeed& feed);

  void CheckCompletion();
  bool IsLevelCompleted() const { return level_completed_; }
  bool CollectPinatas();

 private:
  void BeginBatch();
  void EndBatch();
  void FeedOnArrival(PieceModel& piece, Cell local);
  void DeliverKey(const Meal& meal);
  void HitCrate(const Meal& meal);
  void OpenCrate(PieceModel& crate);
  void CutRope(CatModel& cat);
  void WearBarricade();
  void AdvanceIceAndMystery(const PieceModel& cause);
  void RemovePiece(PieceModel& piece, MvpConsumeVisualSource source);

  Board& board_;
  MvpLevelEvents& events_;
  DispenserFeeder& feeder_;
  int batch_depth_ = 0;
  int batch_cat_count_ = 0;
  bool level_completed_ = false;
};

}  // namespace purlwick
