/*
 * Reads the name and avatar afresh from the profile on each call, so a rename shows the next time
 * a row asks.
 */
#include "player/player_row.h"

#include "player/user_data_manager.h"

namespace purlwick {

std::string PlayerRowName() {
  const UserDataManager* user = UserDataManager::BoundOrNull();
  const std::string name = user ? user->UserHeadName() : std::string();
  return name.empty() ? "You" : name;
}

int PlayerRowAvatar() {
  const UserDataManager* user = UserDataManager::BoundOrNull();
  return user ? user->UserHeadId() : 1;
}

}  // namespace purlwick
