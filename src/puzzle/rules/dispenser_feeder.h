// Decides which piece each dispenser feeds next, and holds the feeds that wait for the view, so that
// cats leave a dispenser one after another. MealResolver does the eating.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "puzzle/rules/board.h"
#include "puzzle/rules/level_events.h"

namespace purlwick {

// A dispenser's head cat going into one cell of a piece.
struct DispenserFeed {
  PieceModel* piece;
  Cell cell;
  Cell local;
  DispenserModel* dispenser;

  // Whether there is a head cat, and the piece takes it at that cell from that side.
  bool IsCollectable() const;
};

class DispenserFeeder {
 public:
  using Gate = std::function<bool(DispenserModel&)>;
  enum class Notify { No, Yes };

  DispenserFeeder(Board& board, MvpLevelEvents& events);

  void RebuildTriggers();
  // The dispensers that feed this cell, in board order.
  std::span<DispenserModel* const> TriggeredAt(Cell cell) const;

  void SetGate(Gate gate) { gate_ = std::move(gate); }
  bool IsReady(DispenserModel& dispenser) const { return !gate_ || gate_(dispenser); }

  bool HasPending() const { return !pending_.empty(); }
  bool HasPendingFor(const DispenserModel& dispenser) const;
  void Enqueue(const DispenserFeed& feed, Notify notify);
  // Queues a feed for the taker closest to completion, unless one is queued already.
  bool Retarget(DispenserModel& dispenser, Notify notify);
  // Queues a feed from each dispenser that the piece touches, once it has become able to eat.
  void Offer(PieceModel& piece);
  // Goes once round the queue for a feed that can happen now, retargeting the stale ones on the way.
  std::optional<DispenserFeed> TakeNext(const Gate& can_process);

 private:
  bool IsTrigger(Cell cell, const DispenserModel& dispenser) const;
  bool IsStillValid(const DispenserFeed& feed) const;

  Board& board_;
  MvpLevelEvents& events_;
  std::map<Cell, std::vector<DispenserModel*>, RowMajorOrder> triggers_;
  std::deque<DispenserFeed> pending_;
  Gate gate_;
};

}  // namespace purlwick
