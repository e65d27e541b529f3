// Turns the cats of one colour into cup cats before a level's rules engine is built. The level page makes
// a fresh board, then asks the cup (through its hook) for this step: the running list's theme decides the
// cat type, and a board without a usable colour gets none. Stateless.
#pragma once

#include <string>

#include "puzzle/rules/level_config.h"

namespace purlwick {

class FennowCupController {
 public:
  static constexpr const char* SpinSkinNames[] = {"none", "Owl"};

  // `type` is the running list's theme (None when the cup is locked or has no list).
  static MvpLevelConfig* ApplyFennowCupCfg(MvpLevelConfig* config, FennowCupType type);
  static void SetFennowCupCatTotalCount(MvpLevelConfig& config);
  static void ClearFennowCupCfg(MvpLevelConfig* config);
  static void ClearFennowCupCats(MvpLevelConfig& config);
  static int CountFennowCupCats(const MvpLevelConfig* config);
  static int CountFennowCupCandidatePieces(const MvpLevelConfig& config, ElementColor color);
  static int CountFennowCupCandidateCats(const MvpLevelConfig& config, ElementColor color);
  static bool CanBecomeFennowCupCat(const MvpCatConfig& cat);
  static std::string ResolveSpinSkinName(FennowCupType type);
  static ElementColor GetFennowCupColor(FennowCupType type);
};

}  // namespace purlwick
