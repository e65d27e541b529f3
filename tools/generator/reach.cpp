/*
 * Searches breadth first over the anchors of one dragged piece, on a packed board. Explore has
 * FindMovers work out what moves along and what stops it, then lets TryStep grow the list of
 * anchors or record a meal. StateAt and PathTo read what the last Explore left in the shared
 * fields, so they answer for that board and piece alone, and for anchors that it reached.
 */
#include "generator/reach.h"

namespace purlwick::generator {

void Reach::Explore(const Bytes& state, int piece) {
  const StateView view(level_, state);
  piece_ = piece;
  anchors_.assign(1, view.Anchor(piece));
  meals_.clear();
  // With nothing to move, the list keeps just the piece's own anchor, so Stops and Meals come out
  // empty.
  if (!FindMovers(view)) return;

  start_ = state;
  // Zero marks the start, and -1 an anchor not reached yet.
  distance_.fill(-1);
  distance_[anchors_[0]] = 0;
  for (size_t next = 0; next < anchors_.size(); ++next) {
    for (Direction direction : kSolverDirections) {
      if (directions_ & ToFlag(direction)) TryStep(anchors_[next], direction);
    }
  }
}

bool Reach::FindMovers(StateView state) {
  std::span<const int> members(&piece_, 1);
  if (const int group = state.ActiveGroupOf(piece_); group >= 0)
    members = level_.CombinedGroups()[group].PieceIndices;
  if (members[0] != piece_ ||
      !std::ranges::all_of(members, [&](int member) { return state.CanMove(member); }))
    return false;

  // What stays put during the drag. The cats are added for each mover in turn, since one member's
  // food may block another.
  CellMask solid = state.RopeAndBarricadeCells();
  for (int other = 0; other < level_.PieceCount(); ++other) {
    if (std::ranges::find(members, other) == members.end()) solid |= state.Footprint(other);
  }
  movers_.clear();
  directions_ = 0xF;
  for (int member : members) {
    Mover mover{member, state.Anchor(member) - state.Anchor(piece_), {}, solid};
    const auto& eater = state.Piece(member);
    // While its mystery count lasts a piece eats nothing, so all cats block it.
    const bool hungry = eater.IsGoal() && state.MysteryLeft(member) == 0;
    const ElementColor color = state.Color(member);
    const auto likes = [&](int cat) {
      return hungry && level_.Cats()[cat].Color == color && level_.Cats()[cat].HasStar == eater.HasStar;
    };
    // An absent cat adds RemovedCell, which no footprint contains.
    for (int cat = 0; cat < level_.CatCount(); ++cat)
      (likes(cat) ? mover.food : mover.blocked).Add(state.CatCell(cat));
    for (int dispenser = 0; dispenser < level_.DispenserCount(); ++dispenser) {
      if (const int head = state.HeadCat(dispenser); head < 0 || !likes(head)) continue;
      for (const auto& trigger : level_.Dispensers()[dispenser].Triggers) mover.food.Add(trigger.Cell);
    }
    directions_ &= eater.AllowedDirections;
    movers_.push_back(mover);
  }
  return true;
}

void Reach::TryStep(int from, Direction direction) {
  const StateView state(level_, start_);
  const int to = level_.Neighbor(from, direction);
  // A piece that starts beside a dispenser is fed only on coming back, so its own anchor is looked at again.
  if (distance_[to] > 0) return;

  bool may_eat = false;
  for (const Mover& mover : movers_) {
    const int anchor = level_.Neighbor(from + mover.offset, direction);
    if (!state.StaticAnchors(mover.piece).Contains(anchor)) return;
    const CellMask& cells = level_.Footprint(mover.piece, anchor);
    if (cells.Intersects(mover.blocked)) return;
    may_eat |= cells.Intersects(mover.food);
  }
  // Touching food does not prove a meal, so the simulator decides; the masks spare it the other
  // steps.
  if (may_eat) {
    Bytes after = StateAt(from);
    PurlwickTransitionSummary summary;
    if (!simulator_.TryMove(after, after, piece_, direction, summary)) return;
    if (summary.ConsumedCatCount > 0) {
      meals_.push_back({from, direction, distance_[from] + 1, summary.ConsumedCatCount, std::move(after)});
      // Eating ends the drag, so the new anchor stays unreached and may still be entered from
      // another side.
      return;
    }
  }
  // Back at the start without a meal. Queueing it again would give it a distance above 0, and
  // PathTo needs the 0 to stop at.
  if (distance_[to] == 0) return;
  distance_[to] = distance_[from] + 1;
  anchors_.push_back(to);
}

Bytes Reach::StateAt(int anchor) const {
  Bytes state = start_;
  for (const Mover& mover : movers_) StateEditor(level_, state).Anchor(mover.piece) = anchor + mover.offset;
  return state;
}

// Walks back from the anchor, filling the path from its end, and changes direction just when the
// current one does not lead to a distance one less.
std::vector<PurlwickSolverAction> Reach::PathTo(int anchor, Direction last) const {
  std::vector<PurlwickSolverAction> path(distance_[anchor]);
  const auto leads_here = [&](Direction direction) {
    return distance_[level_.Neighbor(anchor, Opposite(direction))] == distance_[anchor] - 1;
  };
  while (distance_[anchor] > 0) {
    if (!leads_here(last)) last = *std::ranges::find_if(kSolverDirections, leads_here);
    path[distance_[anchor] - 1] = {level_.Pieces()[piece_].Id, last};
    anchor = level_.Neighbor(anchor, Opposite(last));
  }
  return path;
}

std::vector<PurlwickSolverAction> Reach::PathTo(const Meal& meal) const {
  auto path = PathTo(meal.from, meal.direction);
  path.push_back({level_.Pieces()[piece_].Id, meal.direction});
  return path;
}

}  // namespace purlwick::generator
