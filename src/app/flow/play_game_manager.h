// Holds the record of the level whose win screen is up, and ducks the music for popups.
#pragma once

#include "app/flow/play_data.h"
#include "framework/core/singleton.h"

namespace purlwick {

class PlayGameManager : public Singleton<PlayGameManager> {
 public:
  static constexpr float DefaultMusicVolume = 0.8f;

  // Null while no win screen is shown.
  const std::shared_ptr<purlwick::CurrentLevelData>& CurrentLevelData() const { return current_; }
  void SetCurrentLevelData(std::shared_ptr<purlwick::CurrentLevelData> record) {
    current_ = std::move(record);
  }
  // Also restores the music.
  void ClearCurrentLevelData();

  static void PauseGameMusic(bool pause);
  static bool IsInGame();

 private:
  std::shared_ptr<purlwick::CurrentLevelData> current_;
};

}  // namespace purlwick
