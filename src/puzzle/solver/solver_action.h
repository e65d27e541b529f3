// The solver's moves: single steps, and the runs of equal steps in which a hint is shown.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/math.h"

namespace purlwick {

enum class PurlwickSolverDirection : uint8_t { Up, Right, Down, Left };

// The order in which every search tries the directions.
inline constexpr std::array kSolverDirections = {PurlwickSolverDirection::Up, PurlwickSolverDirection::Right,
                                                 PurlwickSolverDirection::Down,
                                                 PurlwickSolverDirection::Left};

constexpr bool IsValid(PurlwickSolverDirection direction) {
  return direction <= PurlwickSolverDirection::Left;
}

constexpr PurlwickSolverDirection Opposite(PurlwickSolverDirection direction) {
  return static_cast<PurlwickSolverDirection>(static_cast<int>(direction) ^ 2);
}

// The direction as one bit of a set. The bits are those of CatGateDirection.
constexpr uint8_t ToFlag(PurlwickSolverDirection direction) { return 1 << static_cast<int>(direction); }

// The offset that MvpLevelRuntime::TryMovePieceOneStep takes; (0, 0) for an invalid direction.
constexpr Int2 ToOffset(PurlwickSolverDirection direction) {
  switch (direction) {
    case PurlwickSolverDirection::Up: return {0, -1};
    case PurlwickSolverDirection::Right: return {1, 0};
    case PurlwickSolverDirection::Down: return {0, 1};
    case PurlwickSolverDirection::Left: return {-1, 0};
  }
  return {0, 0};
}

// Moves one piece, with its group, by one cell.
struct PurlwickSolverAction {
  int PieceId = 0;
  PurlwickSolverDirection Direction = PurlwickSolverDirection::Up;

  bool operator==(const PurlwickSolverAction&) const = default;
};

struct PurlwickHintSegment {
  int PieceId = 0;
  PurlwickSolverDirection Direction = PurlwickSolverDirection::Up;
  int StepCount = 1;

  bool operator==(const PurlwickHintSegment&) const = default;
};

}  // namespace purlwick
