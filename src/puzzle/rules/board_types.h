// The vocabulary that all board code shares: cells, directions, colours and the kinds of occupant.
// The numbers of these enumerations are stored in level files and saved boards.
#pragma once

#include <array>
#include <set>
#include <stdexcept>
#include <string>

#include "base/math.h"

namespace purlwick {

// A board cell, or an offset between cells. (0, 0) is the top left; y grows downward.
using Cell = Int2;

struct RowMajorOrder {
  bool operator()(Cell a, Cell b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
using CellSet = std::set<Cell, RowMajorOrder>;

// The four moves: up, right, down, left.
inline constexpr std::array<Cell, 4> kMoveOffsets{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// The readers refuse anything beyond these, so that board code may add and square coordinates freely.
inline constexpr int kMaxBoardSide = 128;
inline constexpr int kMaxCellCoordinate = 4096;

// A level file or saved board that cannot be read. The message names the offending field.
class LevelFormatError : public std::runtime_error {
 public:
  explicit LevelFormatError(const std::string& message, std::string inner = {})
      : std::runtime_error(message), inner_(std::move(inner)) {}

  // The JSON parser's own complaint, when it was the cause.
  const std::string& InnerError() const { return inner_; }

 private:
  std::string inner_;
};

enum class ElementColor : int {
  White_01,
  Red_01,
  Yellow_02,
  Purple_03,
  Orange_04,
  LightBlue_05,
  Pink_06,
  DarkGreen_07,
  Blue_08,
  Brown_09,
};
inline constexpr int kElementColorCount = 10;

enum class PieceBehaviorType : int { Goal, Stone, Crate };
enum class MovementConstraint : int { None = 0, Horizontal = 1, Vertical = 2, Free = None };
enum class DispenserType : int { CardBox = 1, Tower = 2 };
enum class FennowCupType : int { None, Owl, Max };
enum class CollectChipType : int { NONE, CAKE, BRUSH, HAT, JIGSAW };

// How a cat reached a piece, or why a piece left the board.
enum class MvpConsumeVisualSource : int {
  NormalMove,
  MagnetTool,
  ClawTool,
  GoalPieceComplete,
  LevelCompletePinata,
};

// The facing of a dispenser and the direction of a barricade. The two disagree about up and down:
// see FacingOffset and BarricadeModel::GetStep.
enum class DispenserDirection : int { Up, Right, Down, Left };

constexpr Cell FacingOffset(DispenserDirection facing) {
  switch (facing) {
    case DispenserDirection::Right: return {1, 0};
    case DispenserDirection::Down: return {0, 1};
    case DispenserDirection::Left: return {-1, 0};
    default: return {0, -1};
  }
}

// Flags: the sides of a piece cell through which no cat may enter.
enum class CatGateDirection : int { None = 0, Top = 1, Right = 2, Bottom = 4, Left = 8 };

constexpr CatGateDirection operator|(CatGateDirection a, CatGateDirection b) {
  return static_cast<CatGateDirection>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(CatGateDirection flags, CatGateDirection mask) {
  return (static_cast<int>(flags) & static_cast<int>(mask)) != 0;
}

// The side that leads when a cell travels along `entry`; none for a diagonal.
constexpr CatGateDirection GateSide(Cell entry) {
  if (entry.y == 0 && entry.x != 0) return entry.x > 0 ? CatGateDirection::Right : CatGateDirection::Left;
  if (entry.x == 0 && entry.y != 0) return entry.y > 0 ? CatGateDirection::Bottom : CatGateDirection::Top;
  return CatGateDirection::None;
}

// Flags: the kind that an occupant of the grid reports.
enum class GridLayer : int {
  None = 0,
  Empty = 1,
  Obstacle = 2,
  Piece = 4,
  Cat = 8,
  CardBoxDispenser = 16,
  TowerDispenser = 32,
  DispenserTrigger = 64,  // No occupant reports it: trigger cells are kept by the DispenserFeeder.
};

constexpr GridLayer operator|(GridLayer a, GridLayer b) {
  return static_cast<GridLayer>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(GridLayer flags, GridLayer mask) {
  return (static_cast<int>(flags) & static_cast<int>(mask)) != 0;
}

}  // namespace purlwick
