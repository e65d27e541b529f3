/*
 * Runs a game mode's life cycle around its sub-state machine, which exists from InitGame until
 * OnDelete.
 */
#include "app/flow/base_game.h"

#include "app/flow/main_game_base.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {

void BaseGame::InitGame() {
  UserPropDataManager::Instance().DealTimeLimitProp();
  // Created before AddLogics, so that an override can already use it.
  m_Machine.emplace();
  AddLogics();
}

void BaseGame::EnterGame() { MainGameBase::Instance().SetPlayingGame(this); }

void BaseGame::OnDelete() {
  if (m_Machine) {
    if (m_Machine->IsPlaying()) m_Machine->Stop();
    m_Machine->OnDelete();
    m_Machine.reset();
  }
  GetNode().Destroy();
}

}  // namespace purlwick
