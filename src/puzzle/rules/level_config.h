// The plain data form of a board. Level files are read into it, the rules engine and the solver are
// built from it, and a board in play is saved as one. Field names and order are the saved format.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "puzzle/rules/board_types.h"

namespace purlwick {

struct MvpCatGateConfig {
  Cell localPosition{};
  CatGateDirection directions = CatGateDirection::None;

  bool operator==(const MvpCatGateConfig&) const = default;
};

struct MvpPieceConfig {
  int id = 0;
  PieceBehaviorType pieceBehavior = PieceBehaviorType::Goal;
  ElementColor color{};
  int catsRequired = 0;
  int iceCount = 0;
  bool hasInnerLayer = false;
  ElementColor innerLayerColor{};
  int innerLayerCatsRequired = 0;
  MovementConstraint orientationConstraint = MovementConstraint::None;
  std::vector<Cell> footprint;  // Offsets from `position`.
  Cell position{};
  bool hasStar = false;
  bool hasLock = false;
  int numberOfKeysRequired = 0;
  ElementColor lockColor{};  // Of the keys that fit.
  bool isObstacle = false;
  int crateCatsNeededToOpen = 0;
  // These five are progress, 0 in a level file.
  int outerConsumedCats = 0;
  int innerConsumedCats = 0;
  int keysProgress = 0;
  int iceProgress = 0;
  int crateHitProgress = 0;
  int mysteryCount = 0;
  std::vector<MvpCatGateConfig> catGates;

  bool operator==(const MvpPieceConfig&) const = default;
};

struct MvpCombinedGroupConfig {
  int groupId = 0;
  std::vector<int> pieceIds;
  std::string sourceToken;

  bool operator==(const MvpCombinedGroupConfig&) const = default;
};

struct MvpCatConfig {
  int id = 0;                           // 0 lets the rules engine choose one.
  int angrySeconds = 0;                 // The bomb's countdown; 0 for no bomb.
  float angryRemainingSeconds = -1.0f;  // Negative until a countdown has been saved.
  ElementColor color{};
  Cell position{};
  bool hasStar = false;
  bool hasKey = false;
  ElementColor keyColor{};
  bool hasHand = false;
  bool hasScissors = false;
  ElementColor scissorsColor{};
  FennowCupType fennowCupType = FennowCupType::None;
  bool isPinata = false;
  CollectChipType collectChipType = CollectChipType::NONE;

  bool operator==(const MvpCatConfig&) const = default;
};

struct MvpObstacleConfig {
  Cell position{};

  bool operator==(const MvpObstacleConfig&) const = default;
};

struct MvpDispenserConfig {
  Cell position{};
  DispenserType dispenserType = DispenserType::CardBox;
  DispenserDirection facing = DispenserDirection::Up;
  std::vector<MvpCatConfig> cats;  // Head first.

  bool operator==(const MvpDispenserConfig&) const = default;
};

struct MvpColoredFloorConfig {
  Cell position{};
  ElementColor color{};  // Of the only pieces that may pass.

  bool operator==(const MvpColoredFloorConfig&) const = default;
};

struct MvpRopeConfig {
  std::vector<Cell> cells;
  ElementColor color{};
  int count = 0;  // Cuts still needed.

  bool operator==(const MvpRopeConfig&) const = default;
};

struct MvpBarricadeConfig {
  Cell position{};
  DispenserDirection direction = DispenserDirection::Up;
  int count = 0;  // Length in cells.

  bool operator==(const MvpBarricadeConfig&) const = default;
};

struct MvpLevelConfig {
  int duration = 0;
  int width = 0;
  int height = 0;
  int difficulty = 0;
  int levelHardTag = 0;  // Minus the area of the piece that difficulty adjustment removed.
  int levelAdjustRemovedPieceId = 0;
  int mapHole = -1;  // A MapHoleBoardMode, or -1 until one is chosen.
  CollectChipType collectChipType = CollectChipType::NONE;
  int collectChipNum = 0;  // Chips eaten so far.
  int collectChipAssignedCount = 0;
  int collectChipDurationSeconds = 0;
  int collectTimerMode = 0;
  int collectTimerTotalSeconds = 0;
  int collectTimerRemainingSeconds = 0;
  bool collectTimerTimedOut = false;
  int fennowCupCatTotalCount = 0;
  int fennowCupCatNum = 0;
  FennowCupType fennowCupType = FennowCupType::None;
  bool deadGameCheckConclusive = false;
  std::vector<Cell> collectChipPositions;
  std::vector<MvpPieceConfig> pieces;  // Crates included.
  std::vector<MvpCombinedGroupConfig> combinedGroups;
  std::vector<MvpCatConfig> cats;  // Those on the board; queued cats are in their dispenser.
  std::vector<MvpObstacleConfig> obstacles;
  std::vector<MvpDispenserConfig> dispensers;
  std::vector<Cell> emptyCells;  // The floor.
  std::vector<Cell> pieceLockBlankCells;
  std::vector<Cell> unlockedPieceLockCells;
  std::vector<Cell> blackCells;  // Inside the rectangle but no part of the board.
  std::vector<MvpColoredFloorConfig> coloredInGameObstacles;
  std::vector<MvpRopeConfig> ropes;
  std::vector<MvpBarricadeConfig> barricades;

  bool operator==(const MvpLevelConfig&) const = default;

  bool IsInside(Cell cell) const { return cell.x >= 0 && cell.x < width && cell.y >= 0 && cell.y < height; }

  int GetCollectChipAssignedCount() const {
    if (collectChipAssignedCount > 0) return collectChipAssignedCount;
    return std::max(collectChipNum, static_cast<int>(collectChipPositions.size()));
  }
};

// Throws LevelFormatError for an absurd board: sides beyond kMaxBoardSide, an occupant beyond
// kMaxCellCoordinate, a lock with more keys than any board has cells.
void RequireSensibleExtents(const MvpLevelConfig& config);

// What a won level held and how it was played, for missions, achievements and analytics.
struct CompleteLevelConfig {
  int Difficulty = 0;
  int DispensersCount = 0;
  int ArrowPiecesCount = 0;
  int LayersCount = 0;
  int CombinedHolesCount = 0;
  int LockedHolesCount = 0;
  int StarPieceCount = 0;
  int IcePieceCount = 0;
  int StonePieceCount = 0;
  int CreatPieceCount = 0;  // Crates.
  int GatesPieceCount = 0;
  int MysteryPieceCount = 0;
  bool HasRopes = false;
  bool HasColorFloor = false;
  int CatColorCount = 0;
  int UseMagCount = 0;
  int UseClawCount = 0;
  int UseShrUsedCount = 0;
  int UseLightCount = 0;
  int ElapsedSeconds = 0;
  int TimeNoBooster = 0;
  int TodayLevelCount = 0;
};

}  // namespace purlwick
