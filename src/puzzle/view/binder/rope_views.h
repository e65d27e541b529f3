// The ropes on the board, and the scissors that cut them a strand at a time. A rope goes on blocking its
// cells until this tells it that its last strand has frayed away.
#pragma once

#include <map>

#include "puzzle/view/binder/carried_tools.h"

namespace purlwick {

struct BoardSession;

class RopeViews {
 public:
  explicit RopeViews(BoardSession& board) : board_(board) {}

  void Build();
  void OnRopeChanged(RopeModel& rope, CatModel& scissors_cat);

 private:
  Task<> Snip(RopeModel* rope, int layer, const CatModel* cat, CarriedTools::Origin origin);
  Task<> Fray(RopeModel* rope, int layer);

  BoardSession& board_;
  std::map<int, Ref<Node>> roots_;
};

}  // namespace purlwick
