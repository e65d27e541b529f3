// Everywhere that one drag can take a piece, and every meal that it can end in.
#pragma once

#include <array>
#include <vector>

#include "puzzle/solver/simulator.h"

namespace purlwick::generator {

using Bytes = std::vector<uint8_t>;  // a packed state
using Direction = PurlwickSolverDirection;

class Reach {
 public:
  // The step that eats, and the board after it.
  struct Meal {
    int from = 0;
    Direction direction{};
    int steps = 0;  // of the whole drag
    int cats = 0;
    Bytes after;
  };

  explicit Reach(const PurlwickSolverLevel& level) : level_(level), simulator_(level) {}

  // Of a glued group, only the first member reaches anything.
  void Explore(const Bytes& state, int piece);

  // Anchors where the piece can be let go without having eaten, nearest first, its own left out.
  std::span<const uint8_t> Stops() const { return std::span(anchors_).subspan(1); }
  const std::vector<Meal>& Meals() const { return meals_; }  // nearest first

  Bytes StateAt(int anchor) const;
  // A shortest way, with few turns.
  std::vector<PurlwickSolverAction> PathTo(int anchor, Direction last = Direction::Up) const;
  std::vector<PurlwickSolverAction> PathTo(const Meal& meal) const;

 private:
  struct Mover {
    int piece;
    int offset;     // of its anchor from the dragged piece's
    CellMask food;  // where it may get a cat
    CellMask blocked;
  };

  bool FindMovers(StateView state);
  void TryStep(int from, Direction direction);

  const PurlwickSolverLevel& level_;
  PurlwickSolverSimulator simulator_;
  Bytes start_;
  int piece_ = 0;
  uint8_t directions_ = 0;
  std::vector<Mover> movers_;
  std::vector<uint8_t> anchors_;
  std::array<int8_t, 256> distance_{};
  std::vector<Meal> meals_;
};

}  // namespace purlwick::generator
