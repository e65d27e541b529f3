// The ropes on the board, and the scissors that cut them a strand at a time. A rope goes on blocking its
// cells until this tells it that its last strand has frayed away.
#pragma once

#include <map>

#include "puzzle/view/binder/carried_tools.h"

namespace purlwick {

class BoardContext;
class BoardFloor;
class CarriedTools;

class RopeViews {
 public:
  // The collaborators it works with.
  struct Uses {
    BoardFloor& floor;
    CarriedTools& carried_tools;
  };

  RopeViews(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  void Build();
  void OnRopeChanged(RopeModel& rope, CatModel& scissors_cat);

 private:
  Task<> Snip(RopeModel* rope, int layer, const CatModel* cat, CarriedTools::Origin origin);
  Task<> Fray(RopeModel* rope, int layer);

  BoardContext& board_;
  Uses uses_;
  std::map<int, Ref<Node>> roots_;
};

}  // namespace purlwick
