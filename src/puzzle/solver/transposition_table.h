// The lowest known cost of each state that a search holds, by open addressing. An entry names a node
// and its generation, so reusing the node forgets the state without touching the table.
//
// Room for four slots a node is reserved at once, but the table starts small and spreads into it. Most
// searches are tiny, and would otherwise spend their time clearing it.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/solver/packed_state.h"

namespace purlwick {

// Every `hash` is PurlwickStateHasher::ComputeForLookup of the node's state.
class PurlwickTranspositionTable {
 public:
  explicit PurlwickTranspositionTable(const PurlwickStateArena& arena);

  void Clear();

  // False only when an equal state is known at this cost or less. The node may be the scratch node.
  bool WouldImprove(int node, uint32_t hash, int cost) const;
  // A state that is already known keeps its node, and the lower of the two costs.
  void RecordCost(int node, uint32_t hash, int cost);

 private:
  struct Slot {
    uint32_t hash = 0;
    int node = -1;
    uint32_t generation = 0;
    int cost = 0;
  };

  bool IsFresh(const Slot& slot) const {
    return slot.node >= 0 && arena_.GetGeneration(slot.node) == slot.generation;
  }
  // The slot that holds the node's state, or else the empty one where it would go.
  size_t Find(int node, uint32_t hash) const;
  void Rebuild();

  const PurlwickStateArena& arena_;
  size_t most_slots_;
  std::vector<Slot> slots_;  // a power of two, at most half of them used
  size_t used_ = 0;
  std::vector<Slot> survivors_;  // for Rebuild
};

}  // namespace purlwick
