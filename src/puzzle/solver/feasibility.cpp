/*
 * Judges whether the cats that are left can still fill the piece layers, and estimates how much
 * movement that takes. The constructor sorts layers and cats into kinds by colour and star, and
 * each query loads one kind at a time into shared working lists. Matching decides whether a kind
 * can be served at all; a greedy pass prices it. To price many successors of one state, call
 * PrepareParent first and then EstimateAfterDisplacement, which recalculates only the kinds with a
 * moved layer. Because the working lists are members, two queries on one object must not overlap.
 */
#include "puzzle/solver/feasibility.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace purlwick {
namespace {

// One below DeadEstimate, so a capped estimate is never mistaken for a dead board.
constexpr int kLiveEstimateCap = PurlwickSolverFeasibility::DeadEstimate - 1;
constexpr uint8_t kAllSides = 0xF;

// The smaller of two distances, where -1 is no way at all.
int Shorter(int a, int b) { return static_cast<int>(std::min<unsigned>(a, b)); }

}  // namespace

PurlwickSolverFeasibility::PurlwickSolverFeasibility(const PurlwickSolverLevel& level) : level_(level) {
  for (int i = 0; i < level.PieceCount(); ++i) {
    const auto& piece = level.Pieces()[i];
    if (piece.HasInnerLayer) KindOf(piece.InnerLayerColor, piece.HasStar).layers.push_back({i, true});
    // A piece with two layers joins two kinds, or the same kind twice when both layers share a
    // colour.
    if (piece.IsGoal()) KindOf(piece.OuterColor, piece.HasStar).layers.push_back({i, false});
  }
  for (int i = 0; i < level.CatCount(); ++i) {
    const auto& cat = level.Cats()[i];
    if (!cat.IsPinata) KindOf(cat.Color, cat.HasStar).cats.push_back(i);
  }
  // Reserves for the largest kind, so that Load and the matching need not allocate during a
  // search.
  for (const Kind& kind : kinds_) {
    demands_.reserve(kind.layers.size());
    supply_.reserve(kind.cats.size());
    holder_.reserve(kind.cats.size());
    marked_.reserve(kind.cats.size());
    distances_.reserve(kind.layers.size() * kind.cats.size());
  }
}

PurlwickSolverFeasibility::Kind& PurlwickSolverFeasibility::KindOf(ElementColor color, bool star) {
  for (Kind& kind : kinds_) {
    if (kind.color == color && kind.star == star) return kind;
  }
  return kinds_.emplace_back(Kind{color, star});
}

// Kinds can be judged one by one because a cat belongs to exactly one of them. A kind with nothing
// missing passes.
bool PurlwickSolverFeasibility::CanStillComplete(std::span<const uint8_t> state) {
  return std::ranges::all_of(kinds_, [&](const Kind& kind) {
    Load({level_, state}, kind);
    return HasPerfectMatching();
  });
}

std::optional<int> PurlwickSolverFeasibility::TryEstimateLowerBound(std::span<const uint8_t> state) {
  int total = 0;
  for (const Kind& kind : kinds_) {
    Load({level_, state}, kind);
    // The matching has to run before GreedyCost, which uses up the lists that Load filled. No
    // value means that some kind cannot be matched, while a greedy pass that gets stuck only
    // yields the cap.
    if (!HasPerfectMatching()) return std::nullopt;
    total += GreedyCost();
  }
  return std::min(total, kLiveEstimateCap);
}

// The state serves as its own parent, so no layer counts as moved and the stored costs are simply
// added up. This replaces any parent prepared earlier.
int PurlwickSolverFeasibility::EstimateLowerBound(std::span<const uint8_t> state) {
  PrepareParent(state);
  return EstimateAfterDisplacement(state);
}

void PurlwickSolverFeasibility::PrepareParent(std::span<const uint8_t> parent) {
  parent_ = {level_, parent};
  parent_has_enough_cats_ = HasEnoughCats(parent_);
  for (Kind& kind : kinds_) {
    Load(parent_, kind);
    kind.parent_cost = GreedyCost();
  }
}

// Meant for states that differ from the parent only in where pieces stand. A kind with no moved
// layer keeps its parent cost even if a cat was eaten, and the cat count is the parent's too, so a
// state with such changes needs a PrepareParent of its own.
int PurlwickSolverFeasibility::EstimateAfterDisplacement(std::span<const uint8_t> bytes) {
  if (!parent_has_enough_cats_) return DeadEstimate;
  const StateView state(level_, bytes);
  const auto moved = [&](Layer layer) { return state.Anchor(layer.piece) != parent_.Anchor(layer.piece); };
  int total = 0;
  for (const Kind& kind : kinds_) {
    if (std::ranges::any_of(kind.layers, moved)) {
      Load(state, kind);
      total += GreedyCost();
    } else {
      total += kind.parent_cost;
    }
  }
  return std::min(total, kLiveEstimateCap);
}

// Compares bare totals: 5 cats left against 6 missing gives -1 and false. Colour and reach are
// left to the other tests.
bool PurlwickSolverFeasibility::HasEnoughCats(StateView state) const {
  int64_t spare = 0;
  for (const Kind& kind : kinds_) {
    for (int cat : kind.cats) spare += !state.IsCatConsumed(cat);
    for (auto [piece, inner] : kind.layers) {
      if (!state.IsRemoved(piece)) spare -= inner ? state.InnerCatsLeft(piece) : state.OuterCatsLeft(piece);
    }
  }
  return spare >= 0;
}

// Fills distances_ row by row, one row per demand and one column per cat in supply_, so both lists
// must be complete first. Removed pieces and full layers get no row, and eaten cats no column.
void PurlwickSolverFeasibility::Load(StateView state, const Kind& kind) {
  demands_.clear();
  for (auto [piece, inner] : kind.layers) {
    if (state.IsRemoved(piece)) continue;
    const int missing = inner ? state.InnerCatsLeft(piece) : state.OuterCatsLeft(piece);
    if (missing > 0) demands_.push_back({piece, missing});
  }
  supply_.clear();
  for (int cat : kind.cats) {
    if (!state.IsCatConsumed(cat)) supply_.push_back(cat);
  }
  distances_.clear();
  for (const Demand& demand : demands_) {
    for (int index : supply_) {
      const auto& cat = level_.Cats()[index];
      int distance = -1;
      if (cat.IsQueued()) {
        for (const auto& trigger : level_.Dispensers()[cat.DispenserIndex].Triggers) {
          // A queued cat is priced by the nearest trigger of its dispenser. With -1 and 4 the
          // result is 4, because -1 turns into the largest unsigned value in Shorter.
          distance = Shorter(distance, ReachDistance(state, demand.piece, trigger.Cell));
        }
      } else {
        distance = ReachDistance(state, demand.piece, cat.PositionCell);
      }
      distances_.push_back(distance);
    }
  }
}

// The shortest static distance from any cell of the piece that could take the cat, or -1 when
// there is none.
int PurlwickSolverFeasibility::ReachDistance(StateView state, int index, int target) const {
  if (!state.IsOnBoard(index)) return -1;
  const auto& piece = state.Piece(index);
  const int anchor = state.Anchor(index);
  const int width = level_.Width();
  int best = -1;
  for (int local = 0; local < piece.Area(); ++local) {
    const int cell = anchor + piece.CellOffsets[local];
    // A piece bound to one axis keeps each cell in its column or row. On a board 8 wide, a
    // vertical piece on cells 10 and 11 can bring only cell 10 to target 26, since both are in
    // column 2.
    if (piece.Constraint == MovementConstraint::Vertical && cell % width != target % width) continue;
    if (piece.Constraint == MovementConstraint::Horizontal && cell / width != target / width) continue;
    // Gates are not tested on a cell that a fellow mover is leaving, so in a group even this one may eat.
    if (piece.GateDirections[local] == kAllSides && state.ActiveGroupOf(index) < 0) continue;
    best = Shorter(best, level_.GetStaticDistance(cell, target));
  }
  return best;
}

// Augmenting paths, one for each missing cat.
bool PurlwickSolverFeasibility::HasPerfectMatching() {
  // Holds, for each cat, the demand it is given to, or -1 while it is free.
  holder_.assign(supply_.size(), -1);
  for (int demand = 0; demand < std::ssize(demands_); ++demand) {
    for (int slot = 0; slot < demands_[demand].missing; ++slot) {
      // Marks last for one search only; a cat that led nowhere for one slot may help the next.
      marked_.assign(supply_.size(), false);
      if (!TryMatch(demand)) return false;
    }
  }
  return true;
}

// Takes a free cat if there is one, and otherwise asks a holder to move to another. Say demand 0
// reaches cats 0 and 1 and holds cat 0, and demand 1 reaches only cat 0: demand 0 moves to cat 1
// and demand 1 gets cat 0.
bool PurlwickSolverFeasibility::TryMatch(int demand) {
  for (size_t supply = 0; supply < supply_.size(); ++supply) {
    if (holder_[supply] >= 0 || Distance(demand, supply) < 0) continue;
    holder_[supply] = demand;
    return true;
  }
  for (size_t supply = 0; supply < supply_.size(); ++supply) {
    if (marked_[supply] || holder_[supply] == demand || Distance(demand, supply) < 0) continue;
    // Marked before the recursion, so a chain of holders cannot come round to the same cat and
    // never end.
    marked_[supply] = true;
    if (!TryMatch(holder_[supply])) continue;
    holder_[supply] = demand;
    return true;
  }
  return false;
}

// Again and again, the demand with the fewest cats in reach takes its nearest. Getting stuck proves
// nothing, since another order might not. Uses up demands_ and distances_.
int PurlwickSolverFeasibility::GreedyCost() {
  int total = 0;
  while (total < kLiveEstimateCap) {
    constexpr int kNone = std::numeric_limits<int>::max();
    int best_choices = kNone;
    int best_distance = 0;
    size_t best_demand = 0;
    size_t best_supply = 0;
    for (size_t demand = 0; demand < demands_.size(); ++demand) {
      if (demands_[demand].missing == 0) continue;
      int choices = 0;
      // The largest unsigned value. An unreachable cat's -1 converts to the same number, so the
      // test below skips it.
      unsigned nearest = -1;
      size_t nearest_supply = 0;
      for (size_t supply = 0; supply < supply_.size(); ++supply) {
        const int distance = Distance(demand, supply);
        choices += distance >= 0;
        if (static_cast<unsigned>(distance) >= nearest) continue;
        nearest = distance;
        nearest_supply = supply;
      }
      if (choices == 0) return kLiveEstimateCap;
      // Fewest choices win, then the shorter distance, and on a full tie the earlier demand. A
      // demand with one cat at distance 9 goes before one with two cats at distance 1, which can
      // better afford to wait.
      if (std::tuple(choices, static_cast<int>(nearest)) >= std::tuple(best_choices, best_distance)) continue;
      best_choices = choices;
      best_distance = static_cast<int>(nearest);
      best_demand = demand;
      best_supply = nearest_supply;
    }
    if (best_choices == kNone) return total;

    total += best_distance;
    --demands_[best_demand].missing;
    // Strikes the cat's whole column so that no demand can take it again. With three cats, taking
    // cat 1 clears entries 1, 4, 7 and so on.
    for (size_t demand = 0; demand < demands_.size(); ++demand)
      distances_[demand * supply_.size() + best_supply] = -1;
  }
  return kLiveEstimateCap;
}

}  // namespace purlwick
