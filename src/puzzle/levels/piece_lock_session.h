// The lock-region mode of the main-line level in play, which the save keeps across restarts and
// launches. With the inherited operations this is all of the lock-region logic that needs no view.
#pragma once

#include "puzzle/rules/piece_lock_rules.h"

namespace purlwick {

struct LevelData;

struct MvpPieceLockSession : MvpPieceLockRules {
  // Gives a description without a mode the saved one, if that is allowed and there is one, else Normal.
  static void EnsureSessionMapHole(MvpLevelConfig& config, bool allow_persist_session,
                                   bool allow_read_persisted_session);
  // Saves at once.
  static void PersistLockedMapHole(int map_hole);
  static int ReadLockedMapHole();

  // These two answer whether the record changed, and do not save it.
  static bool TryAssignLockedMapHole(LevelData& data, int map_hole);
  static bool TryClearLockedMapHole(LevelData& data);
};

}  // namespace purlwick
