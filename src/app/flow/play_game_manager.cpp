/*
 * Drops the finished level's record, switches the music between silence and its default volume,
 * and tells whether a level is being played.
 */
#include "app/flow/play_game_manager.h"

#include "app/flow/base_game.h"
#include "app/flow/main_game_base.h"
#include "framework/audio/audio_manager.h"

namespace purlwick {

void PlayGameManager::ClearCurrentLevelData() {
  current_.reset();
  PauseGameMusic(false);
}

void PlayGameManager::PauseGameMusic(bool pause) {
  AudioManager::Instance().ChangeMusicVolume(pause ? 0 : DefaultMusicVolume);
}

bool PlayGameManager::IsInGame() {
  const MainGameBase* root = MainGameBase::InstanceOrNull();
  const BaseGame* game = root ? root->GetPlayingGame() : nullptr;
  // A game already marked for destruction no longer counts.
  return game && !game->IsDoomed() && game->IsLevelGame();
}

}  // namespace purlwick
