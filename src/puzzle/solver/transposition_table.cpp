/*
 * Remembers states in one flat array with linear probing. WouldImprove and RecordCost both go
 * through Find, which compares the full state after the hash, so two states that share a hash stay
 * apart. Stale entries keep their slots until RecordCost fills the table past half and calls
 * Rebuild.
 */
#include "puzzle/solver/transposition_table.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace purlwick {
namespace {

constexpr size_t kSlotsPerNode = 4;
constexpr size_t kFirstSlotCount = 512;

}  // namespace

// For 1000 nodes, 4 * 1000 = 4000 rounds up to 4096 slots; Find's mask needs the power of two.
PurlwickTranspositionTable::PurlwickTranspositionTable(const PurlwickStateArena& arena)
    : arena_(arena),
      most_slots_(std::max(kFirstSlotCount, std::bit_ceil(kSlotsPerNode * arena.NodeCapacity()))) {
  slots_.reserve(most_slots_);
  survivors_.reserve(arena.NodeCapacity());
  Clear();
}

void PurlwickTranspositionTable::Clear() {
  slots_.assign(kFirstSlotCount, {});
  used_ = 0;
}

bool PurlwickTranspositionTable::WouldImprove(int node, uint32_t hash, int cost) const {
  const Slot& slot = slots_[Find(node, hash)];
  return slot.node < 0 || cost < slot.cost;
}

void PurlwickTranspositionTable::RecordCost(int node, uint32_t hash, int cost) {
  Slot& slot = slots_[Find(node, hash)];
  if (slot.node >= 0) {
    slot.cost = std::min(slot.cost, cost);
    return;
  }
  slot = {hash, node, arena_.GetGeneration(node), cost};
  // The 257th entry in 512 slots triggers the rebuild. The empty half is also what ends the loop
  // in Find.
  if (++used_ > slots_.size() / 2) Rebuild();
}

size_t PurlwickTranspositionTable::Find(int node, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t index = hash & mask;; index = (index + 1) & mask) {
    const Slot& slot = slots_[index];
    // A stale slot is passed over rather than taken as empty, or entries further along its chain
    // would be lost.
    if (slot.node < 0 || (slot.hash == hash && IsFresh(slot) && arena_.StateEquals(slot.node, node)))
      return index;
  }
}

// Drops the stale entries, and grows if there is room. At full size the fresh ones fill at most a quarter.
void PurlwickTranspositionTable::Rebuild() {
  survivors_.clear();
  std::ranges::copy_if(slots_, std::back_inserter(survivors_),
                       [this](const Slot& slot) { return IsFresh(slot); });
  slots_.assign(std::min(most_slots_, slots_.size() * 4), {});
  for (const Slot& slot : survivors_) slots_[Find(slot.node, slot.hash)] = slot;
  used_ = survivors_.size();
}

}  // namespace purlwick
