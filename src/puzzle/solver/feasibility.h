// Two answers about a state without searching: whether the cats left can still fill every goal piece,
// and roughly how much walking that takes. Both ignore everything that moves or wears away.
//
// A cat serves only pieces of its own colour and star, so the problem falls apart into one small
// assignment per such kind, and a move that eats nothing changes only the kinds of its movers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "puzzle/solver/state_view.h"

namespace purlwick {

// Holds scratch space, so each search has its own. Allocates nothing after construction.
class PurlwickSolverFeasibility {
 public:
  // The estimate of a state that cannot be completed. That of any other state is lower.
  static constexpr int DeadEstimate = 1000;

  explicit PurlwickSolverFeasibility(const PurlwickSolverLevel& level);

  // False only when no assignment of cats to pieces exists.
  bool CanStillComplete(std::span<const uint8_t> state);
  // The walking distance of a greedy assignment; nothing when the state cannot be completed.
  std::optional<int> TryEstimateLowerBound(std::span<const uint8_t> state);
  // The same without the matching: DeadEstimate only when there are too few cats.
  int EstimateLowerBound(std::span<const uint8_t> state);

  // EstimateLowerBound for many states that differ from one parent in the positions of pieces only.
  // The parent's bytes must stay as they are meanwhile.
  void PrepareParent(std::span<const uint8_t> parent);
  int EstimateAfterDisplacement(std::span<const uint8_t> state);

 private:
  struct Layer {
    int piece;
    bool inner;
  };
  struct Kind {
    ElementColor color;
    bool star;
    std::vector<Layer> layers;  // in piece order, inner before outer
    std::vector<int> cats;
    int parent_cost = 0;
  };
  // A layer that still needs cats. Its row of distances_ has the same index.
  struct Demand {
    int piece;
    int missing;
  };

  Kind& KindOf(ElementColor color, bool star);
  bool HasEnoughCats(StateView state) const;
  void Load(StateView state, const Kind& kind);
  int ReachDistance(StateView state, int piece, int cell) const;
  int Distance(size_t demand, size_t supply) const { return distances_[demand * supply_.size() + supply]; }
  bool HasPerfectMatching();
  bool TryMatch(int demand);
  int GreedyCost();

  const PurlwickSolverLevel& level_;
  std::vector<Kind> kinds_;
  StateView parent_;
  bool parent_has_enough_cats_ = false;

  // Of the kind last loaded.
  std::vector<Demand> demands_;
  std::vector<int> supply_;     // cat indexes
  std::vector<int> distances_;  // -1 where the cat is out of the piece's reach
  std::vector<int> holder_;     // per supply: the demand it is matched to, or -1
  std::vector<uint8_t> marked_;
};

}  // namespace purlwick
