/*
 * Settles the lock-region mode of a level description and mirrors it in the player's record.
 * `EnsureSessionMapHole` takes the saved mode or stamps one, and the two `Try` methods edit the
 * record without saving it.
 */
#include "puzzle/levels/piece_lock_session.h"

#include <utility>

#include "puzzle/levels/player_standing.h"

namespace purlwick {

void MvpPieceLockSession::EnsureSessionMapHole(MvpLevelConfig& config, bool allow_persist_session,
                                               bool allow_read_persisted_session) {
  // A negative answer means that nothing usable is saved. The saved mode is returned without being
  // written back.
  if (config.mapHole == MapHoleUnset && allow_read_persisted_session && ReadLockedMapHole() >= 0) {
    config.mapHole = ReadLockedMapHole();
    return;
  }
  StampMapHoleFromAbIfNeeded(config);
  if (allow_persist_session) PersistLockedMapHole(config.mapHole);
}

void MvpPieceLockSession::PersistLockedMapHole(int map_hole) {
  LevelData* data = standing::Record();
  if (data && TryAssignLockedMapHole(*data, map_hole)) standing::SaveRecord();
}

int MvpPieceLockSession::ReadLockedMapHole() {
  const LevelData* data = standing::Record();
  return data ? data->PurlwickLockedMapHole : MapHoleUnset;
}

bool MvpPieceLockSession::TryAssignLockedMapHole(LevelData& data, int map_hole) {
  // A negative mode leaves the record untouched. Assigning 1 over 1 answers false, which spares
  // `PersistLockedMapHole` a save.
  return map_hole >= 0 && std::exchange(data.PurlwickLockedMapHole, map_hole) != map_hole;
}

bool MvpPieceLockSession::TryClearLockedMapHole(LevelData& data) {
  return std::exchange(data.PurlwickLockedMapHole, MapHoleUnset) != MapHoleUnset;
}

}  // namespace purlwick
