// Which cat the task search should go for next. A meal is worth most when it helps to open something
// (a rope, a barricade, a lock, a crate, ice, a mystery) that keeps other cats out of reach.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "puzzle/solver/relaxed_board.h"
#include "puzzle/solver/search_budget.h"

namespace purlwick {

struct TaskCandidate {
  int CatIndex;
  int EaterPieceIndex;
  int Cost;
  float Score;  // lower is better
};

class TaskRanking {
 public:
  explicit TaskRanking(const PurlwickSolverLevel& level) : level_(level), relaxed_(level) {}

  // Every available cat that some piece could reach on the relaxed board, best first. The order means
  // nothing once the budget says stop.
  std::vector<TaskCandidate> BuildCandidates(std::span<const uint8_t> state, const SearchBudget& budget);

 private:
  enum class Gate { Rope, Barricade, Crate, Lock, Ice, Mystery };
  struct GateValue {
    Gate gate;
    int index;
    float value;
  };

  float EstimatePayment(int cat, int eater, bool completes);
  float ValueOf(Gate gate, int index);
  int CountUnreachableCats(std::span<const uint8_t> state);

  const PurlwickSolverLevel& level_;
  RelaxedBoard relaxed_;

  // Of the state being ranked.
  StateView state_;
  const SearchBudget* budget_ = nullptr;
  int unreachable_cats_ = 0;
  std::vector<GateValue> gate_values_;  // measured when first asked for
  std::vector<uint8_t> probe_;
};

}  // namespace purlwick
