// Puts the pinata cat into a level before its rules engine is built. The level page makes a fresh one for
// each level it prepares: for a board that is not restored from a level in play and is no obstacle's
// introduction, it calls ApplyPinataCfg with the level being played (forced exactly when a restarted
// board carried a pinata).
#pragma once

#include <vector>

#include "puzzle/rules/level_config.h"

namespace purlwick {

class PinataController {
 public:
  static constexpr ElementColor PinataColor = ElementColor::White_01;

  // Removes the pinata cats a loaded board carried, and places a new one on a random free cell when this
  // level is the pending pinata level (or `force_generate`). A board with no free cell defers the pending
  // level. Null stays null.
  static MvpLevelConfig* ApplyPinataCfg(MvpLevelConfig* config, bool is_journey, int level_id,
                                        bool force_generate);
  static bool CanPlacePinata(const MvpLevelConfig& config) { return !GetEmptyCells(config).empty(); }
  // In the order of the floor's cells: none taken by a piece, a board cat, an obstacle, a dispenser, a rope,
  // a barricade's line or a locked cell.
  static std::vector<Cell> GetEmptyCells(const MvpLevelConfig& config);
  static void ClearPinataCfg(MvpLevelConfig& config);
};

}  // namespace purlwick
