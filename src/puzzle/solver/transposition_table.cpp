#include "puzzle/solver/transposition_table.h"

#include <bit>

namespace purlwick {

PurlwickTranspositionTable::PurlwickTranspositionTable(const PurlwickStateArena& arena, int capacity)
    : arena_(arena), slots_(std::bit_ceil(static_cast<unsigned>(capacity))) {
  used_.reserve(slots_.size());
}

void PurlwickTranspositionTable::Clear() {
  for (uint32_t index : used_) slots_[index] = {};
  used_.clear();
}

bool PurlwickTranspositionTable::WouldImprove(int node, uint64_t hash, int cost) const {
  for (size_t probe = 0; probe < slots_.size(); ++probe) {
    const Slot& slot = slots_[(hash + probe) & (slots_.size() - 1)];
    if (slot.node < 0) break;
    if (Holds(slot, node, hash)) return cost < slot.cost;
  }
  return true;
}

bool PurlwickTranspositionTable::TryRecordBestCost(int node, uint64_t hash, int cost) {
  Slot* vacancy = nullptr;
  for (size_t probe = 0; probe < slots_.size(); ++probe) {
    const uint32_t index = (hash + probe) & (slots_.size() - 1);
    Slot& slot = slots_[index];
    if (slot.node < 0) {
      if (!vacancy) {
        vacancy = &slot;
        used_.push_back(index);
      }
      break;
    }
    if (Holds(slot, node, hash)) {
      if (cost >= slot.cost) return false;
      slot.cost = cost;
      return true;
    }
    if (!vacancy && !IsFresh(slot)) vacancy = &slot;
  }
  if (vacancy) *vacancy = {static_cast<uint32_t>(hash >> 32), node, arena_.GetGeneration(node), cost};
  return vacancy != nullptr;
}

}  // namespace purlwick
