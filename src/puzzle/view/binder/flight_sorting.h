// Keeps the cats in flight drawn in a sensible order: above the dispenser they leave, in the order they came
// into a piece, and above a booster's dimmed board.
#pragma once

#include <map>
#include <vector>

#include "puzzle/view/binder/consume_visual.h"

namespace purlwick {

class EntityViews;

class FlightSorting {
 public:
  explicit FlightSorting(const EntityViews& views) : views_(views) {}

  // Also gives a magnet's cat its index.
  void Depart(ConsumeVisual& meal);
  void HangOnLine(const ConsumeVisual& meal) const;
  void Arrive(const ConsumeVisual& meal);
  void Release(const ConsumeVisual& meal);
  // The piece has dropped beneath the others, and its cats follow it.
  void OnPieceRemoved(int piece_id) const;
  // No cat is bound for the piece any more: the next ones count from the start.
  void Restart(int piece_id) { pieces_.erase(piece_id); }

 private:
  struct Entered {
    int cat_id;
    Ref<MvpCatView> view;
    int settled_order;
  };
  struct PieceSlots {
    int next_magnet = 0;
    int next_arrival = 0;
    std::vector<Entered> cats;
  };
  struct DispenserSlots {
    int next = 0;
    std::vector<int> flying_cats;
  };

  void Enter(const ConsumeVisual& meal);
  void LeaveDispenser(const ConsumeVisual& meal);
  int AbovePiece(const ConsumeVisual& meal, int slot) const;

  const EntityViews& views_;
  std::map<int, PieceSlots> pieces_;
  std::map<int, DispenserSlots> dispensers_;
};

}  // namespace purlwick
