/*
 * Keeps its entries in a heap ordered best first and, once the worst node has been asked for, in a
 * second heap ordered the other way. From then until Clear, each push and each take goes to both,
 * so they hold the same nodes. Each heap records the slot of its nodes, which lets Take pull out
 * of the middle of one what was on top of the other.
 */
#include "puzzle/solver/open_set.h"

#include <bit>
#include <stdexcept>

namespace purlwick {
namespace {

constexpr const char* kEmpty = "开放集合为空。";

// Floats that are not negative sort as their bits do.
uint64_t KeyOf(float score, int heuristic) {
  // The score fills the high half, so one integer comparison orders by score, then by heuristic. A
  // heuristic of -1 would become 0xFFFFFFFF and sort last within its score.
  return uint64_t{std::bit_cast<uint32_t>(score)} << 32 | static_cast<uint32_t>(heuristic);
}

}  // namespace

template <class Before>
PurlwickOpenSet::Heap<Before>::Heap(int capacity)
    : positions(std::make_unique_for_overwrite<int[]>(capacity)) {
  entries.reserve(capacity);
}

template <class Before>
void PurlwickOpenSet::Heap<Before>::Push(const Entry& entry) {
  entries.emplace_back();
  Place(entries.size() - 1, entry);
}

template <class Before>
void PurlwickOpenSet::Heap<Before>::Remove(int node) {
  // The last entry fills the gap, unless it is the one removed. `node` must be in the heap, or its
  // position is stale or unset.
  const Entry last = entries.back();
  entries.pop_back();
  if (last.node != node) Place(positions[node], last);
}

// Moves the hole up or down to where `entry` belongs, and fills it.
template <class Before>
void PurlwickOpenSet::Heap<Before>::Place(size_t hole, const Entry& entry) {
  // A refill can have to rise: in 1, 10, 2, 11, 12, 3, 4, removing 11 puts 4 below 10, and the two
  // must swap.
  const auto fill_from = [&](size_t from) {
    entries[hole] = entries[from];
    positions[entries[hole].node] = static_cast<int>(hole);
    hole = from;
  };
  while (hole > 0 && Before{}(entry, entries[(hole - 1) / 2])) fill_from((hole - 1) / 2);
  for (size_t child = 2 * hole + 1; child < entries.size(); child = 2 * hole + 1) {
    if (child + 1 < entries.size() && Before{}(entries[child + 1], entries[child])) ++child;
    if (!Before{}(entries[child], entry)) break;
    fill_from(child);
  }
  entries[hole] = entry;
  positions[entry.node] = static_cast<int>(hole);
}

PurlwickOpenSet::PurlwickOpenSet(int capacity)
    : capacity_(capacity), best_first_(capacity), worst_first_(capacity) {}

void PurlwickOpenSet::Clear() {
  best_first_.entries.clear();
  worst_first_.entries.clear();
  // The next search pays for one heap again until it needs the worst node.
  tracks_worst_ = false;
  next_insertion_order_ = 0;
}

void PurlwickOpenSet::Push(int node, float score, int heuristic) {
  if (Count() == capacity_) throw std::logic_error("开放集合已达到容量上限。");
  const Entry entry{KeyOf(score, heuristic), next_insertion_order_++, node};
  best_first_.Push(entry);
  if (tracks_worst_) worst_first_.Push(entry);
}

int PurlwickOpenSet::PopBest() {
  if (Count() == 0) throw std::logic_error(kEmpty);
  return Take(best_first_.entries.front().node);
}

int PurlwickOpenSet::PopWorst() {
  if (Count() == 0) throw std::logic_error(kEmpty);
  TrackWorst();
  return Take(worst_first_.entries.front().node);
}

bool PurlwickOpenSet::IsCandidateBetterThanWorst(float score, int heuristic) {
  TrackWorst();
  return Count() == 0 || KeyOf(score, heuristic) < worst_first_.entries.front().key;
}

void PurlwickOpenSet::TrackWorst() {
  if (tracks_worst_) return;
  tracks_worst_ = true;
  for (const Entry& entry : best_first_.entries) worst_first_.Push(entry);
}

int PurlwickOpenSet::Take(int node) {
  best_first_.Remove(node);
  if (tracks_worst_) worst_first_.Remove(node);
  return node;
}

}  // namespace purlwick
