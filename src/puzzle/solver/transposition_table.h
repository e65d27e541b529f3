// The lowest known cost of each state that a search holds, by open addressing. An entry names a node
// and its generation, so reusing the node forgets the state without touching the table.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/solver/packed_state.h"

namespace purlwick {

// Every `hash` is PurlwickStateHasher::ComputeForLookup of the node's state.
class PurlwickTranspositionTable {
 public:
  // `capacity` is rounded up to a power of two.
  PurlwickTranspositionTable(const PurlwickStateArena& arena, int capacity);

  int Capacity() const { return static_cast<int>(slots_.size()); }
  void Clear();

  // False only when an equal state is known at this cost or less. The node may be the scratch node.
  bool WouldImprove(int node, uint64_t hash, int cost) const;
  // False when that is so, or when the table is full.
  bool TryRecordBestCost(int node, uint64_t hash, int cost);

 private:
  struct Slot {
    uint32_t check = 0;  // the half of the hash that did not choose the slot
    int node = -1;
    uint32_t generation = 0;
    int cost = 0;
  };

  bool IsFresh(const Slot& slot) const { return arena_.GetGeneration(slot.node) == slot.generation; }
  bool Holds(const Slot& slot, int node, uint64_t hash) const {
    return slot.check == hash >> 32 && IsFresh(slot) && arena_.StateEquals(slot.node, node);
  }

  const PurlwickStateArena& arena_;
  std::vector<Slot> slots_;
  // The planner runs many tiny searches in one large table, so Clear visits only what they wrote.
  std::vector<uint32_t> used_;
};

}  // namespace purlwick
