// The start of an eaten cat's road: records the meal, sends it to the queue or batch that it must wait in,
// and when its turn comes gives it a node and sets it off.
#pragma once

#include <set>

#include "base/task.h"
#include "puzzle/rules/level_events.h"
#include "puzzle/view/binder/consume_visual.h"

namespace purlwick {

struct BoardSession;

class ConsumePresenter {
 public:
  explicit ConsumePresenter(BoardSession& board) : board_(board) {}

  void OnCatConsumed(const CatConsumedEvent& event);
  void Play(Meal meal);
  // For a recorded meal that will never play.
  void Drop(const ConsumeVisual& meal);

 private:
  void BurstPinata(const CatConsumedEvent& event);
  Meal Record(const CatConsumedEvent& event) const;
  int SoundFor(const CatModel& cat, const PieceModel& piece) const;
  void SnapMoveGroup(const ConsumeVisual& meal);
  Task<> Travel(Meal meal);
  void Close(const ConsumeVisual& meal);

  BoardSession& board_;
  std::set<int> open_dispenser_cats_;
  std::vector<PieceModel*> move_group_;
};

}  // namespace purlwick
