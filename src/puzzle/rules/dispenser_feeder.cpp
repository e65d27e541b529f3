/*
 * Matches the cats waiting in dispensers to pieces on neighbouring cells and queues the matches. A
 * map built from the board says which dispensers feed a cell. Retarget searches it from the
 * dispenser's side and Offer from the piece's, and both queue at most one feed per dispenser.
 * TakeNext checks a queued feed again before handing it out, because pieces may have moved or
 * filled up since.
 */
#include "puzzle/rules/dispenser_feeder.h"

namespace purlwick {
namespace {

std::vector<Cell> CellsFedBy(const DispenserModel& dispenser) {
  // A CardBox feeds only the cell it faces; other types feed every neighbour in kMoveOffsets.
  if (dispenser.Type() == DispenserType::CardBox)
    return {dispenser.Position() + FacingOffset(dispenser.Facing())};
  std::vector<Cell> cells;
  for (Cell offset : kMoveOffsets) cells.push_back(dispenser.Position() + offset);
  return cells;
}

// Pairs compare by remaining cats first and by id on a tie: (2, 9) beats (3, 1), and (2, 4) beats
// (2, 9).
std::pair<int, int> Urgency(const PieceModel& piece) { return {piece.RemainingCats(), piece.Id()}; }

}  // namespace

bool DispenserFeed::IsCollectable() const {
  const CatModel* head = dispenser->TryPeek();
  return head && piece->CanAcceptCatAtLocal(local, *head) &&
         !piece->IsCatGateBlocked(local, dispenser->Position() - cell);
}

DispenserFeeder::DispenserFeeder(Board& board, MvpLevelEvents& events) : board_(board), events_(events) {
  RebuildTriggers();
}

// The map is a snapshot, so a change to the floor, the obstacles or the dispensers shows only
// after another rebuild.
void DispenserFeeder::RebuildTriggers() {
  triggers_.clear();
  for (DispenserModel* dispenser : board_.dispensers) {
    for (Cell cell : CellsFedBy(*dispenser)) {
      if (board_.grid.HasLayer(cell, GridLayer::Empty) && !board_.grid.HasLayer(cell, GridLayer::Obstacle)) {
        triggers_[cell].push_back(dispenser);
      }
    }
  }
}

std::span<DispenserModel* const> DispenserFeeder::TriggeredAt(Cell cell) const {
  const auto found = triggers_.find(cell);
  if (found == triggers_.end()) return {};
  return found->second;
}

bool DispenserFeeder::HasPendingFor(const DispenserModel& dispenser) const {
  return std::ranges::find(pending_, &dispenser, &DispenserFeed::dispenser) != pending_.end();
}

void DispenserFeeder::Enqueue(const DispenserFeed& feed, Notify notify) {
  pending_.push_back(feed);
  if (notify == Notify::Yes) events_.PendingDispenserCollectAvailable.Emit();
}

bool DispenserFeeder::Retarget(DispenserModel& dispenser, Notify notify) {
  if (HasPendingFor(dispenser)) return false;
  std::optional<DispenserFeed> best;
  for (Cell cell : CellsFedBy(dispenser)) {
    PieceModel* piece = board_.grid.TryGetFirst<PieceModel>(cell);
    if (!piece || !IsTrigger(cell, dispenser)) continue;
    const DispenserFeed feed{piece, cell, cell - piece->Position(), &dispenser};
    if (feed.IsCollectable() && (!best || Urgency(*piece) < Urgency(*best->piece))) best = feed;
  }
  if (best) Enqueue(*best, notify);
  return best.has_value();
}

void DispenserFeeder::Offer(PieceModel& piece) {
  // Enqueue raises an event whose handlers run at once and may change the piece, hence the copied
  // offsets and the fresh IsRemoved test for each dispenser.
  for (Cell local : std::vector(piece.Locals())) {
    const Cell cell = piece.Position() + local;
    for (DispenserModel* dispenser : TriggeredAt(cell)) {
      const DispenserFeed feed{&piece, cell, local, dispenser};
      if (!piece.IsRemoved() && !HasPendingFor(*dispenser) && feed.IsCollectable())
        Enqueue(feed, Notify::Yes);
    }
  }
}

std::optional<DispenserFeed> DispenserFeeder::TakeNext(const Gate& can_process) {
  // Retargeting notifies the view, which may work the queue off from inside this loop.
  for (std::size_t left = pending_.size(); left > 0 && !pending_.empty(); --left) {
    const DispenserFeed feed = pending_.front();
    // The feed must leave the queue before Retarget, which refuses a dispenser that still has one
    // pending.
    pending_.pop_front();
    if (!IsStillValid(feed)) {
      Retarget(*feed.dispenser, Notify::Yes);
    } else if (!can_process || can_process(*feed.dispenser)) {
      return feed;
    } else {
      // A feed held back by the gate goes to the end. With a stale A and a blocked B, the round
      // queues A's replacement, then B behind it, and returns nothing; the replacement waits for
      // the next call.
      pending_.push_back(feed);
    }
  }
  return std::nullopt;
}

bool DispenserFeeder::IsTrigger(Cell cell, const DispenserModel& dispenser) const {
  const auto dispensers = TriggeredAt(cell);
  return std::ranges::find(dispensers, &dispenser) != dispensers.end();
}

bool DispenserFeeder::IsStillValid(const DispenserFeed& feed) const {
  return !feed.piece->IsRemoved() && feed.piece->Position() + feed.local == feed.cell &&
         IsTrigger(feed.cell, *feed.dispenser) && feed.IsCollectable();
}

}  // namespace purlwick
