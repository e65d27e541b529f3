// A test board, compiled, with a state that moves can be played on.
#pragma once

#include <stdexcept>

#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/simulator.h"
#include "support/boards.h"

namespace purlwick::test {

struct CompiledBoard {
  explicit CompiledBoard(const MvpLevelConfig& config) {
    std::string error;
    level = PurlwickSolverLevel::TryCompile(config, error);
    if (!level) throw std::runtime_error(error);
    state = level->CreateInitialState();
  }

  bool Move(int piece_id, PurlwickSolverDirection direction) {
    PurlwickTransitionSummary summary;
    const bool legal = PurlwickSolverSimulator(*level).TryApplyAction(state.Bytes, state.Bytes,
                                                                      {piece_id, direction}, summary);
    state.Hash = PurlwickStateHasher::Compute(state.Bytes);
    return legal;
  }
  StateView View() const { return {*level, state.Bytes}; }

  // On a work clock, so that a busy machine changes nothing.
  template <class Solver>
  PurlwickSolveResult Solve(const PurlwickSolverOptions& options, const auto&... more) const {
    WorkClock clock;
    return Solver::Solve(*level, state, options, SearchBudget(options.TimeBudgetMilliseconds, clock),
                         more...);
  }

  std::shared_ptr<const PurlwickSolverLevel> level;
  PurlwickCapturedState state;
};

// One red piece, then `length` - 2 free cells, then its one cat.
inline MvpLevelConfig Corridor(int length) {
  MvpLevelConfig config = OpenBoard(length, 1);
  AddPiece(config, {0, 0}, kRed, 1);
  AddCat(config, {length - 1, 0}, kRed);
  return config;
}

// Dead, but only a search can tell: the piece's cat lies behind a rope, and stones wander about.
inline MvpLevelConfig RopedOff(int stones) {
  MvpLevelConfig config = OpenBoard(5, 4);
  AddPiece(config, {0, 0}, kRed, 1);
  AddCat(config, {4, 0}, kRed);
  config.ropes.push_back({{{3, 0}, {4, 1}}, kBlue, 1});
  for (int i = 0; i < stones; ++i) AddStone(config, {i % 5, 3 - i / 5});
  return config;
}

}  // namespace purlwick::test
