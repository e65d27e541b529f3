/*
 * Scores the cats that could be eaten next, by how much each meal helps to bring other cats within
 * reach. It counts the cats that no piece reaches on the relaxed board, opens one gate at a time
 * in a scratch copy of the state, and counts again. The drop is the gate's value, which is kept
 * for the rest of the ranking. The relaxed board is shared and holds one state at a time, so the
 * eaters and costs are read before the first gate is measured.
 */
#include "puzzle/solver/task_ranking.h"

#include <algorithm>
#include <tuple>

namespace purlwick {
namespace {

// Lower scores rank first, so negative weights reward and the positive one on cost penalises.
constexpr float kPaymentWeight = -100.0f;
constexpr float kQueueWeight = -1.5f;
constexpr float kCompletesWeight = -8.0f;
constexpr float kCostWeight = 1.0f;
// Even a gate that frees no cat has to be opened some time.
constexpr float kLeastGateValue = 0.25f;

}  // namespace

std::vector<TaskCandidate> TaskRanking::BuildCandidates(std::span<const uint8_t> state,
                                                        const SearchBudget& budget) {
  state_ = {level_, state};
  budget_ = &budget;
  // Gate values hold for one state only. Keeping them across calls would rank this board by
  // another board's gates.
  gate_values_.clear();
  unreachable_cats_ = CountUnreachableCats(state);

  // All eaters first: measuring a gate loads another state into the relaxed board.
  std::vector<TaskCandidate> candidates;
  for (int cat = 0; cat < level_.CatCount(); ++cat) {
    if (!state_.IsCatAvailable(cat)) continue;
    if (const auto eater = relaxed_.TryEstimateRelaxedCost(cat))
      candidates.push_back({cat, eater->PieceIndex, eater->Cost});
  }
  for (TaskCandidate& task : candidates) {
    const bool completes = state_.WouldCompleteWithOneCat(task.EaterPieceIndex);
    // For example, a payment of 0.625, 2 cats behind, a completing meal and a cost of 7 give -62.5
    // - 3 - 8 + 7 = -66.5.
    task.Score = EstimatePayment(task.CatIndex, task.EaterPieceIndex, completes) * kPaymentWeight +
                 static_cast<float>(level_.Cats()[task.CatIndex].CatsBehind) * kQueueWeight +
                 (completes ? kCompletesWeight : 0.0f) + static_cast<float>(task.Cost) * kCostWeight;
  }
  // The cat index is unique among the candidates, so equal scores and costs still give the same
  // order on every run.
  std::ranges::sort(candidates, {},
                    [](const TaskCandidate& task) { return std::tie(task.Score, task.Cost, task.CatIndex); });
  return candidates;
}

// Each gate that the meal advances pays its value, shared over the steps it still needs.
float TaskRanking::EstimatePayment(int cat, int eater, bool completes) {
  const auto& meal = level_.Cats()[cat];
  // Distances to locks and crates are taken from the eater's first cell where it stands now, not
  // from where it will eat the cat.
  const Int2 from = level_.ToPosition(state_.Anchor(eater)) + state_.Piece(eater).FootprintLocals.front();
  float payment = 0;
  const auto pay = [&](Gate gate, int index, int steps_left) {
    // A gate with no steps left pays nothing, which also avoids dividing by zero. One worth 2.25
    // with 3 steps left pays 0.75.
    if (steps_left > 0) payment += ValueOf(gate, index) / static_cast<float>(steps_left);
  };

  if (const int rope = meal.HasScissors ? state_.FirstStandingRope(meal.ScissorsColor) : -1; rope >= 0) {
    pay(Gate::Rope, rope, state_.RopeLeft(rope));
  }
  if (const int barricade = state_.FirstStandingBarricade(); barricade >= 0) {
    pay(Gate::Barricade, barricade, state_.BarricadeLeft(barricade));
  }
  if (const int lock = meal.HasKey ? state_.NearestLock(from, meal.KeyColor) : -1; lock >= 0) {
    pay(Gate::Lock, lock, state_.KeysLeft(lock));
  }
  if (const int crate = meal.HasHand ? state_.NearestCrate(from) : -1; crate >= 0) {
    pay(Gate::Crate, crate, state_.CrateHitsLeft(crate));
  }
  // Ice and mystery on the other pieces pay only when the meal completes its eater.
  for (int piece = 0; completes && piece < level_.PieceCount(); ++piece) {
    if (piece == eater || state_.IsRemoved(piece)) continue;
    pay(Gate::Ice, piece, state_.IceLeft(piece));
    pay(Gate::Mystery, piece, state_.MysteryLeft(piece));
  }
  return payment;
}

// How many more cats would be in reach if this gate alone were open.
float TaskRanking::ValueOf(Gate gate, int index) {
  for (const GateValue& known : gate_values_) {
    if (known.gate == gate && known.index == index) return known.value;
  }
  // This zero is not stored, so it cannot be mistaken for a measured value.
  if (budget_->ShouldStop()) return 0;

  probe_.assign(state_.Bytes().begin(), state_.Bytes().end());
  const StateEditor probe(level_, probe_);
  switch (gate) {
    case Gate::Rope: probe.RopeLeft(index) = 0; break;
    case Gate::Barricade: probe.BarricadeLeft(index) = 0; break;
    // Setting the hit counter alone would not do: what lies under a crate stays covered until the
    // crate's removed bit is set.
    case Gate::Crate: probe.Remove(index); break;
    case Gate::Lock: probe.KeyProgress(index) = std::min(probe.Piece(index).KeysRequired, 255); break;
    case Gate::Ice: probe.IceProgress(index) = std::min(probe.Piece(index).InitialIceCount, 255); break;
    case Gate::Mystery: probe.MysteryLeft(index) = 0; break;
  }
  // If 5 cats were out of reach and 3 still are, the gate is worth 2 + 0.25 = 2.25. A count that
  // rises is treated as no gain.
  const int freed = std::max(0, unreachable_cats_ - CountUnreachableCats(probe_));
  return gate_values_.emplace_back(GateValue{gate, index, static_cast<float>(freed) + kLeastGateValue}).value;
}

int TaskRanking::CountUnreachableCats(std::span<const uint8_t> state) {
  relaxed_.Load(state);
  budget_->Spend(level_.PieceCount() + level_.CatCount());
  int count = 0;
  for (int cat = 0; cat < level_.CatCount(); ++cat) {
    // Cats waiting behind a queue head are not consumed, so they count as unreachable too when
    // they have no eater.
    count += !StateView(level_, state).IsCatConsumed(cat) && relaxed_.SortedEaters(cat).empty();
  }
  return count;
}

}  // namespace purlwick
