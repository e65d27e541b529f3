// The rules engine again, on bytes: one move takes a packed state to the board on which
// MvpLevelRuntime settles, without events and without allocating. Bombs, boosters, collect chips and
// the pinata count are not modelled. A change to the rules must be made in both; the agreement test
// plays the two against each other.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "puzzle/solver/state_view.h"

namespace purlwick {

// What one move did.
struct PurlwickTransitionSummary {
  int ConsumedCatCount = 0;
  int FirstConsumedCatIndex = -1;
  int FirstConsumerPieceIndex = -1;
  int RemovedGoalCount = 0;
  int UnlockedPieceCount = 0;  // locks opened, ice melted, mysteries revealed
  int OpenedCrateCount = 0;
  int AdvancedObstacleCount = 0;  // single steps of ice, mystery, rope or barricade
  int ClearedInnerLayerCount = 0;
  int ReleasedCombinedGroupCount = 0;

  // Every other change follows from a meal.
  bool HasIrreversibleChange() const { return ConsumedCatCount > 0; }
  bool HasHintEvent() const { return ConsumedCatCount > 0; }
};

// Holds scratch space, so each search has its own.
class PurlwickSolverSimulator {
 public:
  explicit PurlwickSolverSimulator(const PurlwickSolverLevel& level);

  // True when the move is legal, and `destination`, which may be `source`, then holds the new state.
  // Otherwise it is untouched. Throws std::overflow_error when a counter outgrows its byte.
  bool TryApplyAction(std::span<const uint8_t> source, std::span<uint8_t> destination,
                      PurlwickSolverAction action, PurlwickTransitionSummary& summary);
  // The same for a piece index and a valid direction.
  bool TryMove(std::span<const uint8_t> source, std::span<uint8_t> destination, int piece,
               PurlwickSolverDirection direction, PurlwickTransitionSummary& summary);

  // Refills `actions` in piece order, then direction order.
  void EnumerateLegalActions(std::span<const uint8_t> state, std::vector<PurlwickSolverAction>& actions);

 private:
  // A dispenser's promise to feed a piece through one of its cells. Nothing moves while it waits.
  struct Feed {
    PurlwickSolverTrigger trigger;
    int piece;
    int local;
  };

  bool IsLegal(StateView state, int piece, PurlwickSolverDirection direction);
  bool CanEnterCats(StateView state, int mover, PurlwickSolverDirection direction) const;
  bool Accepts(StateView state, int piece, int cat) const;

  void CollectUnder(int piece);
  void Eat(int piece, int cat, int cell);
  void DeliverKey(ElementColor color, int cell);
  void HitCrate(int cell);
  void RemovePiece(int piece);
  void AdvanceIceAndMystery(int except);
  void CollectPinatas();

  bool CanFeed(const Feed& feed) const;
  void Perform(const Feed& feed);
  void Enqueue(const Feed& feed);
  void Retarget(int dispenser);
  void Offer(int piece);
  void Settle();

  const PurlwickSolverLevel& level_;

  // Of the move in progress.
  StateEditor state_;
  PurlwickTransitionSummary* summary_ = nullptr;
  std::vector<int> movers_;
  std::vector<uint8_t> is_waiting_;  // per piece: it has finished its inner layer and eats nothing yet
  int waiting_count_ = 0;
  std::vector<Feed> pending_;  // a ring
  size_t pending_head_ = 0;
  size_t pending_count_ = 0;
  std::vector<int> pending_per_dispenser_;
};

}  // namespace purlwick
