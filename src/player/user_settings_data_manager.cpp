/*
 * Flips and stores the player's switches and passes music and sound on to the audio manager. The
 * record is changed before an Apply method runs, because those read the state from it, and is
 * saved last.
 */
#include "player/user_settings_data_manager.h"

#include "base/debug_utility.h"
#include "framework/audio/audio_manager.h"
#include "framework/storage/version_mgr.h"
#include "player/hooks.h"

namespace purlwick {

void UserSettingsDataManager::ChangeMusic() {
  m_Data->m_Music = !m_Data->m_Music;
  ApplyMusicState();
  SaveData();
}

void UserSettingsDataManager::ChangeSound() {
  m_Data->m_Sound = !m_Data->m_Sound;
  ApplySoundState();
  SaveData();
}

void UserSettingsDataManager::ChangeVibrate() {
  m_Data->m_Vibrate = !m_Data->m_Vibrate;
  SaveData();
}

void UserSettingsDataManager::ApplyMusicState() const {
  if (m_Data->m_Music) {
    AudioManager::Instance().ResumeMusic();
  } else {
    AudioManager::Instance().PauseMusic();
  }
}

void UserSettingsDataManager::ApplySoundState() const {
  // Sound is switched by volume, whereas music is paused and resumed.
  AudioManager::Instance().ChangeSoundVolume(m_Data->m_Sound ? 1.f : 0.f);
}

void UserSettingsDataManager::SetBannerDown(int down) {
  m_Data->m_BannerDown = down;
  SaveData();
}

void UserSettingsDataManager::SetDebugOverlay(int mode) {
  // Saves only if the mode differs from the old one.
  if (std::exchange(m_Data->debugOverlay, mode) != mode) SaveData();
}

void UserSettingsDataManager::ApplyVibrateDefaultFromAbIfNeeded() {
  // HasInstance comes first so that Instance is not asked for too early. Later launches leave here
  // and keep the player's own choice.
  if (!VersionMgr::HasInstance() || !VersionMgr::Instance().IsNewInstallThisLaunch()) return;
  const int value = PlayerHooks::Current().vibration_default_switch();
  // Only 1 turns vibration on; any other value turns it off.
  m_Data->m_Vibrate = value == 1;
  SaveData();
  DebugUtility::Log(
      "UserSettingsDataManager",
      Format("初始化震动默认开关完成，isAndroid={0}, ab vibration_default_switch={1}, vibrate={2}", true,
             value, m_Data->m_Vibrate));
}

}  // namespace purlwick
