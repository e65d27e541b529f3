// A search's frontier: a fixed-size priority queue that can give up its worst node as well as its best.
// Nodes are ordered by score, then by heuristic, then oldest first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace purlwick {

class PurlwickOpenSet {
 public:
  // Holds node indexes below `capacity`, each at most once.
  explicit PurlwickOpenSet(int capacity);

  void Clear();
  int Count() const { return static_cast<int>(best_first_.entries.size()); }

  // Neither key may be negative.
  void Push(int node, float score, int heuristic);
  // Both throw std::logic_error on an empty set.
  int PopBest();
  int PopWorst();
  // A newcomer that ties with the worst node does not beat it. True for an empty set.
  bool IsCandidateBetterThanWorst(float score, int heuristic);

 private:
  struct Entry {
    uint64_t key;
    uint32_t insertion_order;
    int node;

    bool operator<(const Entry& other) const {
      return key != other.key ? key < other.key : insertion_order < other.insertion_order;
    }
    bool operator>(const Entry& other) const { return other < *this; }
  };

  // A binary heap that knows where each node is.
  template <class Before>
  struct Heap {
    explicit Heap(int capacity);
    void Push(const Entry& entry);
    void Remove(int node);
    void Place(size_t hole, const Entry& entry);

    std::vector<Entry> entries;
    std::unique_ptr<int[]> positions;  // per node; unset until it enters the heap
  };

  void TrackWorst();
  int Take(int node);

  int capacity_;
  Heap<std::less<>> best_first_;
  // Most searches end before their nodes run out, so this one is filled only when first asked for.
  Heap<std::greater<>> worst_first_;
  bool tracks_worst_ = false;
  uint32_t next_insertion_order_ = 0;
};

}  // namespace purlwick
