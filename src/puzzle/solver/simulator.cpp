/*
 * Plays one move on the packed bytes of a state, together with all that follows from it. A move is
 * first checked in full; then the whole group shifts, each mover eats what lies under it, and the
 * queued dispenser feeds are worked off until nothing is waiting. Meals drive the rest: they
 * advance locks, crates, ropes, barricades, ice and mystery, and a piece freed that way may be
 * queued at a dispenser. The state view, the summary pointer and the list of movers belong to the
 * move in hand, so the helpers rely on TryMove having set them and a simulator cannot be shared
 * between threads.
 */
#include "puzzle/solver/simulator.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace purlwick {
namespace {

void Increment(uint8_t& counter) {
  // Wrapping from 255 to 0 would silently wipe out progress in the packed state, so it throws
  // instead.
  if (counter == 255) throw std::overflow_error("Arithmetic operation resulted in an overflow.");
  ++counter;
}

}  // namespace

PurlwickSolverSimulator::PurlwickSolverSimulator(const PurlwickSolverLevel& level)
    : level_(level),
      is_waiting_(level.PieceCount()),
      // A dispenser waits at most twice: for a piece that its own cat has just freed, and for its follow-up.
      pending_(2 * level.DispenserCount()),
      pending_per_dispenser_(level.DispenserCount()) {
  movers_.reserve(level.PieceCount());
}

bool PurlwickSolverSimulator::TryApplyAction(std::span<const uint8_t> source, std::span<uint8_t> destination,
                                             PurlwickSolverAction action,
                                             PurlwickTransitionSummary& summary) {
  summary = {};
  const int piece = level_.GetPieceIndex(action.PieceId);
  return piece >= 0 && IsValid(action.Direction) &&
         TryMove(source, destination, piece, action.Direction, summary);
}

bool PurlwickSolverSimulator::TryMove(std::span<const uint8_t> source, std::span<uint8_t> destination,
                                      int piece, PurlwickSolverDirection direction,
                                      PurlwickTransitionSummary& summary) {
  summary = {};
  // Legality is settled on the source before anything is written, so a refused move leaves the
  // destination untouched, also when both are the same buffer.
  if (!IsLegal({level_, source}, piece, direction)) return false;

  if (source.data() != destination.data()) std::memcpy(destination.data(), source.data(), source.size());
  state_ = {level_, destination};
  summary_ = &summary;
  // All movers shift before any of them eats, so the meals see the group in its new place. They
  // eat in the order in which IsLegal listed them, which decides who comes first at a shared
  // dispenser.
  for (int mover : movers_) state_.Anchor(mover) = level_.Neighbor(state_.Anchor(mover), direction);
  for (int mover : movers_) CollectUnder(mover);
  Settle();
  return true;
}

void PurlwickSolverSimulator::EnumerateLegalActions(std::span<const uint8_t> state,
                                                    std::vector<PurlwickSolverAction>& actions) {
  actions.clear();
  for (int piece = 0; piece < level_.PieceCount(); ++piece) {
    for (auto direction : kSolverDirections) {
      // Pieces come in index order and directions in their fixed order, so equal states give equal
      // lists. Members of an active group are asked one by one, so the same group move can be
      // listed under several ids.
      if (IsLegal({level_, state}, piece, direction))
        actions.push_back({level_.Pieces()[piece].Id, direction});
    }
  }
}

// Legality. Leaves the pieces that would move in movers_.

bool PurlwickSolverSimulator::IsLegal(StateView state, int piece, PurlwickSolverDirection direction) {
  if (state.IsRemoved(piece)) return false;
  movers_.clear();
  if (const int group = state.ActiveGroupOf(piece); group >= 0) {
    for (int member : level_.CombinedGroups()[group].PieceIndices) {
      if (!state.IsRemoved(member)) movers_.push_back(member);
    }
  } else {
    movers_.push_back(piece);
  }

  CellMask targets;
  for (int mover : movers_) {
    // An anchor that would leave the board becomes RemovedCell, where no piece fits.
    const int anchor = level_.Neighbor(state.Anchor(mover), direction);
    if (!state.Piece(mover).Allows(direction) || !state.StaticAnchors(mover).Contains(anchor)) return false;
    if (!state.CanMove(mover)) return false;
    targets |= level_.Footprint(mover, anchor);
  }
  for (int other = 0; other < level_.PieceCount(); ++other) {
    // Cells held by fellow movers do not block, as the whole group shifts at once: of two joined
    // pieces side by side, the rear one may enter the cell that the front one leaves.
    if (targets.Intersects(state.Footprint(other)) && std::ranges::find(movers_, other) == movers_.end())
      return false;
  }
  if (targets.Intersects(state.RopeAndBarricadeCells())) return false;
  // Cats come last because CanEnterCats adds offsets to the new anchors, which must already be
  // known to fit on the board.
  return std::ranges::all_of(movers_, [&](int mover) { return CanEnterCats(state, mover, direction); });
}

bool PurlwickSolverSimulator::CanEnterCats(StateView state, int mover,
                                           PurlwickSolverDirection direction) const {
  const auto& piece = state.Piece(mover);
  const int anchor = level_.Neighbor(state.Anchor(mover), direction);
  for (int local = 0; local < piece.Area(); ++local) {
    const int cell = anchor + piece.CellOffsets[local];
    const int cat = state.CatAt(cell);
    // A cell is fine if it holds no cat, or one that this piece may eat and that no gate on this
    // side of the piece keeps out.
    if (cat < 0 || (!piece.IsGateBlocked(local, direction) && Accepts(state, mover, cat))) continue;
    // A cell that a fellow mover is leaving is free, whatever lies on it.
    const auto is_leaving = [&](int other) {
      return other != mover && state.Footprint(other).Contains(cell);
    };
    if (std::ranges::none_of(movers_, is_leaving)) return false;
  }
  return true;
}

bool PurlwickSolverSimulator::Accepts(StateView state, int piece, int cat) const {
  const auto& meal = level_.Cats()[cat];
  const auto& eater = state.Piece(piece);
  // A pinata goes to any piece that can move and still has room. Other cats need a goal piece with
  // no mystery left, the same colour and the same star setting: a star piece refuses a plain cat
  // too.
  const bool matches = meal.IsPinata || (eater.IsGoal() && state.MysteryLeft(piece) == 0 &&
                                         meal.Color == state.Color(piece) && meal.HasStar == eater.HasStar);
  // A piece that has just cleared its inner layer takes nothing, pinatas included, until Settle
  // lets it go on.
  return matches && !is_waiting_[piece] && state.CanMove(piece) && !state.IsComplete(piece);
}

// Meals.

void PurlwickSolverSimulator::CollectUnder(int piece) {
  const auto& offsets = state_.Piece(piece).CellOffsets;
  // A meal can complete and remove the piece, after which its anchor no longer points to a place
  // on the board, so this is asked again for each cell.
  for (int local = 0; local < std::ssize(offsets) && !state_.IsRemoved(piece); ++local) {
    const int cell = state_.Anchor(piece) + offsets[local];
    if (const int cat = state_.CatAt(cell); cat >= 0) {
      // The move was legal, yet an earlier cell's meal may have filled the piece or set it
      // waiting. The cat then stays where it is, and the triggers of this cell are passed over.
      if (!Accepts(state_, piece, cat)) continue;
      state_.CatCell(cat) = PurlwickSolverLevel::RemovedCell;
      Eat(piece, cat, cell);
    }
    for (const auto& trigger : level_.TriggersAt(cell)) {
      const Feed feed{trigger, piece, local};
      // The first feed is performed at once, while later ones go through the queue. A dispenser
      // that already has a feed pending is left alone, so two cells of a piece beside it do not
      // both draw from it here.
      if (pending_per_dispenser_[trigger.Dispenser] == 0 && CanFeed(feed)) Perform(feed);
    }
  }
}

void PurlwickSolverSimulator::Eat(int piece, int cat, int cell) {
  const auto& meal = level_.Cats()[cat];
  if (summary_->ConsumedCatCount++ == 0) {
    summary_->FirstConsumedCatIndex = cat;
    summary_->FirstConsumerPieceIndex = piece;
  }

  bool cleared_inner_layer = false;
  if (!meal.IsPinata) {
    // Read before the counter moves, since it decides which layer the cat counts towards. With 2
    // of 3 inner cats eaten, this one makes 3, none are left, and the layer is cleared. Pinatas
    // fill neither layer.
    const bool inner = state_.IsInnerLayerActive(piece);
    Increment(inner ? state_.InnerProgress(piece) : state_.OuterProgress(piece));
    cleared_inner_layer = inner && state_.InnerCatsLeft(piece) == 0;
  }
  if (cleared_inner_layer) {
    state_.SetInnerLayerActive(piece, false);
    is_waiting_[piece] = true;
    ++waiting_count_;
    ++summary_->ClearedInnerLayerCount;
  }

  if (meal.HasKey) DeliverKey(meal.KeyColor, cell);
  if (meal.HasHand) HitCrate(cell);
  if (const int rope = meal.HasScissors ? state_.FirstStandingRope(meal.ScissorsColor) : -1; rope >= 0) {
    --state_.RopeLeft(rope);
    ++summary_->AdvancedObstacleCount;
  }
  // Any meal takes one off the first standing barricade, pinatas included, whatever the cat
  // carries.
  if (const int barricade = state_.FirstStandingBarricade(); barricade >= 0) {
    --state_.BarricadeLeft(barricade);
    ++summary_->AdvancedObstacleCount;
  }
  // Clearing an inner layer advances ice and mystery just as finishing a piece does, but not on
  // the eater itself.
  if (cleared_inner_layer) AdvanceIceAndMystery(piece);

  if (state_.IsComplete(piece)) {
    // The piece leaves the board and its groups before the others are advanced, so whatever they
    // free is offered on a board without it.
    RemovePiece(piece);
    state_.SetRemainingGoals(state_.RemainingGoals() - 1);
    ++summary_->RemovedGoalCount;
    AdvanceIceAndMystery(piece);
    if (state_.IsSolved()) CollectPinatas();
  }
}

void PurlwickSolverSimulator::DeliverKey(ElementColor color, int cell) {
  const int lock = state_.NearestLock(level_.ToPosition(cell), color);
  // With no matching lock the key has no effect. Nearness is measured from the cell of the meal,
  // which for a dispenser is the trigger cell.
  if (lock < 0) return;
  Increment(state_.KeyProgress(lock));
  if (state_.KeysLeft(lock) > 0) return;
  ++summary_->UnlockedPieceCount;
  Offer(lock);
}

void PurlwickSolverSimulator::HitCrate(int cell) {
  const int crate = state_.NearestCrate(level_.ToPosition(cell));
  if (crate < 0) return;
  Increment(state_.CrateProgress(crate));
  if (state_.CrateHitsLeft(crate) > 0) return;
  RemovePiece(crate);
  ++summary_->OpenedCrateCount;
  // The crate must be gone first: only then are the pieces it covered offered to the dispensers
  // beside them.
  for (int piece = 0; piece < level_.PieceCount(); ++piece) {
    if (state_.Piece(piece).CoveringCrateIndex == crate) Offer(piece);
  }
}

void PurlwickSolverSimulator::RemovePiece(int piece) {
  state_.Remove(piece);
  for (int group : state_.Piece(piece).GroupIndices) {
    // Read before the flag is cleared, so a group that was already released is not counted again.
    // Its remaining members are no longer tied together by it.
    summary_->ReleasedCombinedGroupCount += state_.IsGroupActive(group);
    state_.SetGroupActive(group, false);
  }
}

// All ice first, then all mystery: the order decides which freed piece a dispenser serves.
void PurlwickSolverSimulator::AdvanceIceAndMystery(int except) {
  const auto advanced = [this](int piece, bool freed) {
    ++summary_->AdvancedObstacleCount;
    summary_->UnlockedPieceCount += freed;
    if (freed) Offer(piece);
  };
  for (int piece = 0; piece < level_.PieceCount(); ++piece) {
    // Offer only queues and eats nothing, so no meal changes the board in the middle of these
    // loops. A piece with one ice and one mystery left is offered in both passes: the first offer
    // is refused for any cat but a pinata, as its mystery is still 1.
    if (piece == except || state_.IsRemoved(piece) || state_.IceLeft(piece) == 0) continue;
    Increment(state_.IceProgress(piece));
    advanced(piece, state_.IceLeft(piece) == 0);
  }
  for (int piece = 0; piece < level_.PieceCount(); ++piece) {
    if (piece == except || state_.IsRemoved(piece) || state_.MysteryLeft(piece) == 0) continue;
    advanced(piece, --state_.MysteryLeft(piece) == 0);
  }
}

// Winning sweeps up the pinatas, and a route's last hash has to match the live board's.
void PurlwickSolverSimulator::CollectPinatas() {
  for (int cat = 0; cat < level_.CatCount(); ++cat) {
    if (level_.Cats()[cat].IsPinata) state_.CatCell(cat) = PurlwickSolverLevel::RemovedCell;
  }
}

// Dispensers.

bool PurlwickSolverSimulator::CanFeed(const Feed& feed) const {
  const int cat = state_.HeadCat(feed.trigger.Dispenser);
  // Asked afresh each time, because the head of the queue and the state of the piece both change
  // as meals go on.
  return cat >= 0 && Accepts(state_, feed.piece, cat) &&
         !state_.Piece(feed.piece).IsGateBlocked(feed.local, feed.trigger.TowardDispenser);
}

void PurlwickSolverSimulator::Perform(const Feed& feed) {
  const int dispenser = feed.trigger.Dispenser;
  const int cat = state_.HeadCat(dispenser);
  // The cat is read before the queue moves on, and the queue moves on before the meal, so pieces
  // freed by that meal are matched against the next cat.
  Increment(state_.QueueHead(dispenser));
  Eat(feed.piece, cat, feed.trigger.Cell);
  // The same piece keeps its place while it can take the next cat, even if another is closer to
  // finishing. Only when it cannot does the dispenser look for a new one.
  if (CanFeed(feed)) {
    Enqueue(feed);
  } else {
    Retarget(dispenser);
  }
}

void PurlwickSolverSimulator::Enqueue(const Feed& feed) {
  if (pending_count_ == pending_.size()) throw std::logic_error("出球机待处理队列超过固定容量。");
  // A ring: with size 4, head 3 and 2 waiting, the new feed goes to slot (3 + 2) % 4 = 1. The
  // count per dispenser must follow each entry in and out, since it is what keeps a dispenser from
  // being offered twice.
  pending_[(pending_head_ + pending_count_++) % pending_.size()] = feed;
  ++pending_per_dispenser_[feed.trigger.Dispenser];
}

// Picks the neighbour closest to finishing its layer; ties go to the lower id.
void PurlwickSolverSimulator::Retarget(int dispenser) {
  if (pending_per_dispenser_[dispenser] > 0 || state_.HeadCat(dispenser) < 0) return;
  const auto rank = [this](int piece) {
    // Pairs compare cats left first, then id: (1, 9) beats (2, 4), and (2, 4) beats (2, 9).
    return std::pair(
        state_.IsInnerLayerActive(piece) ? state_.InnerCatsLeft(piece) : state_.OuterCatsLeft(piece),
        state_.Piece(piece).Id);
  };
  Feed best{.piece = -1};
  for (const auto& trigger : level_.Dispensers()[dispenser].Triggers) {
    const int piece = state_.PieceAt(trigger.Cell);
    if (piece < 0) continue;
    const auto& offsets = state_.Piece(piece).CellOffsets;
    // The index of the piece's cell on the trigger, needed for its gate. PieceAt has just found
    // the piece there, so the search finds a match.
    const int local = std::ranges::find(offsets, trigger.Cell - state_.Anchor(piece)) - offsets.begin();
    const Feed feed{trigger, piece, local};
    if (CanFeed(feed) && (best.piece < 0 || rank(piece) < rank(best.piece))) best = feed;
  }
  if (best.piece >= 0) Enqueue(best);
}

// A piece that has just become able to eat asks the dispensers beside it.
void PurlwickSolverSimulator::Offer(int piece) {
  if (!state_.IsOnBoard(piece)) return;
  const auto& offsets = state_.Piece(piece).CellOffsets;
  for (int local = 0; local < std::ssize(offsets); ++local) {
    for (const auto& trigger : level_.TriggersAt(state_.Anchor(piece) + offsets[local])) {
      const Feed feed{trigger, piece, local};
      // Queues instead of eating on the spot, as callers may be halfway through a meal. The raised
      // count also makes further cells beside the same dispenser pass it by.
      if (pending_per_dispenser_[trigger.Dispenser] == 0 && CanFeed(feed)) Enqueue(feed);
    }
  }
}

// Stands for the view's animations ending, in the order of the headless player. It ends because a feed
// is queued only while it can be performed, and performing one uses up a cat.
void PurlwickSolverSimulator::Settle() {
  while (waiting_count_ > 0 || pending_count_ > 0) {
    // The count equals the number of raised flags, so the loop ends before the index runs past the
    // last piece. The flag is lowered before the offer, because Accepts refuses a waiting piece.
    for (int piece = 0; waiting_count_ > 0; ++piece) {
      if (!std::exchange(is_waiting_[piece], false)) continue;
      --waiting_count_;
      Offer(piece);
    }
    // Meals in here may set pieces waiting again. They are let go only when the queue is empty,
    // which is why the outer loop comes round once more.
    while (pending_count_ > 0) {
      // A copy, not a reference: once the head moves on, an Enqueue during the meal may write to
      // this slot.
      const Feed feed = pending_[pending_head_];
      pending_head_ = (pending_head_ + 1) % pending_.size();
      --pending_count_;
      // Lowered before the feed is performed, or Retarget would take this dispenser as still busy
      // and return without choosing a piece.
      --pending_per_dispenser_[feed.trigger.Dispenser];
      if (CanFeed(feed)) {
        Perform(feed);
      } else {
        Retarget(feed.trigger.Dispenser);
      }
    }
  }
}

}  // namespace purlwick
