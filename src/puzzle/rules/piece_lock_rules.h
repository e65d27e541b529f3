// Lock regions: blank cells of a level that become padlocked floor, which the player can open for more
// room. These are the operations on a description; MvpPieceLockSession adds those on the player's save.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "puzzle/rules/level_config.h"

namespace purlwick {

class MvpLevelRuntime;

enum class MapHoleBoardMode : int {
  Normal,      // No lock cells.
  CloseFence,  // The holes that the board encloses.
  Rectangle,   // Every blank cell of the board's bounding rectangle.
};

// The smallest box around some cells, both corners included.
struct CellBounds {
  Cell min{};
  Cell max{};

  Cell Size() const { return {max.x - min.x + 1, max.y - min.y + 1}; }
  bool Contains(Cell cell) const {
    return cell.x >= min.x && cell.x <= max.x && cell.y >= min.y && cell.y <= max.y;
  }
  bool operator==(const CellBounds&) const = default;
};

// What decides whether a cell may be a lock cell, worked out once for a description.
struct PieceLockAllowContext {
  MapHoleBoardMode MapHole = MapHoleBoardMode::Normal;
  Cell BoardSize{};
  CellSet DispenserLookup;
  std::optional<CellBounds> BoundingRect;  // Rectangle only.
  CellSet MapLookup;                       // CloseFence only: the fence, and what lies outside it.
  CellSet OutsideFence;
};

struct MvpPieceLockRules {
  static constexpr int MapHoleUnset = -1;

  static MapHoleBoardMode ResolveMapHoleMode(const MvpLevelConfig& config);
  static void StampMapHoleFromAbIfNeeded(MvpLevelConfig& config);
  static bool HasLockedBlankCells(const MvpLevelConfig& config);
  static bool IsCellUnlocked(const MvpLevelConfig& config, Cell cell);

  static PieceLockAllowContext BuildPieceLockAllowContext(const MvpLevelConfig& config);
  static bool IsAllowedPieceLockCell(const PieceLockAllowContext& context, Cell cell);

  // These three work out the mode's lock cells and make floor of them. They throw LevelFormatError,
  // changing nothing else, for an unlocked cell off the board.
  static void PrepareLoadedConfig(MvpLevelConfig& config);
  static void RefreshBoardByMode(MvpLevelConfig& config, MapHoleBoardMode mode);
  static void EnsureBlankCellsFromSource(MvpLevelConfig& target, const MvpLevelConfig& source,
                                         bool apply_map_hole);

  // A Rectangle board with nothing left locked becomes one full rectangle of floor, walled all round.
  static bool ShouldUseBoundingRectBoardShape(const MvpLevelConfig& config);
  static void ApplyMapHoleBoardShapeIfNeeded(MvpLevelConfig& config);
  static std::optional<CellBounds> TryBuildMapHoleBoardBounds(const MvpLevelRuntime& runtime);

  // These two bring a saved board into line with the attempt's first board, which may be null.
  // True when the saved board should be written again.
  static bool ClearDirtyPersistedHoleLocks(MvpLevelConfig& config, const MvpLevelConfig* initial_snapshot);
  static bool ApplyPersistedBoundingRectBoardShape(MvpLevelConfig& config,
                                                   const MvpLevelConfig* initial_snapshot);

  struct SyncedJson {
    bool changed = false;
    std::string json;
    int map_hole = MapHoleUnset;
  };
  // Opens `cells` in a saved board's text. Text that holds no board comes back unchanged.
  static SyncedJson SyncConfigJsonUnlockedCells(const std::string& json, std::span<const Cell> cells,
                                                int locked_map_hole);
};

}  // namespace purlwick
