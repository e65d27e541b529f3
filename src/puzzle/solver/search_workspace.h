// All the memory of one best-first search, taken once. When the nodes run out the worst open node makes
// way for a better newcomer. Expanded nodes are never given up, so parent chains stay whole.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "puzzle/solver/open_set.h"
#include "puzzle/solver/packed_state.h"
#include "puzzle/solver/solver_action.h"
#include "puzzle/solver/transposition_table.h"

namespace purlwick {

// How a node was reached: `Action`, `StepCount` times, from `Parent`.
struct SearchLink {
  int Parent = -1;
  PurlwickSolverAction Action;
  int StepCount = 0;
  int Cost = 0;  // moves from the root
};

// A search that has seen anything but Added is no longer exhaustive.
enum class CommitOutcome { Added, ReplacedWorst, Refused };

class PurlwickSearchWorkspace {
 public:
  // Throws std::out_of_range for fewer than two nodes.
  PurlwickSearchWorkspace(int node_capacity, int state_stride);
  PurlwickSearchWorkspace(const PurlwickSearchWorkspace&) = delete;

  int NodeCapacity() const { return arena_.NodeCapacity(); }

  // Forgets the previous search and opens the root.
  void Start(std::span<const uint8_t> root, float score, int heuristic);

  int OpenCount() const { return open_.Count(); }
  int PopBest() { return open_.PopBest(); }
  std::span<const uint8_t> State(int node) const { return arena_.State(node); }
  const SearchLink& Link(int node) const { return links_[node]; }

  // Write a successor into Scratch, ask whether it is worth keeping, and only then commit it.
  std::span<uint8_t> Scratch() { return arena_.Scratch(); }
  bool ScratchWouldImprove(int cost);
  CommitOutcome CommitScratch(const SearchLink& link, float score, int heuristic);

  // The single steps from the root to the far end of a link.
  std::vector<PurlwickSolverAction> RouteThrough(const SearchLink& link) const;

 private:
  PurlwickStateArena arena_;
  PurlwickOpenSet open_;
  PurlwickTranspositionTable transpositions_;
  std::vector<SearchLink> links_;  // one per node handed out
  uint32_t scratch_hash_ = 0;
};

}  // namespace purlwick
