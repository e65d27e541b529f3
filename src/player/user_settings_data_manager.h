// The player's switches for music, sound and vibration, and two debug settings.
#pragma once

#include "player/data_manager.h"

namespace purlwick {

struct UserSettingsData : BaseData {
  bool m_Music = true;
  bool m_Sound = true;
  bool m_Vibrate = false;
  int m_BannerDown = 0;
  int debugOverlay = 0;
  PURLWICK_FIELDS(UserSettingsData, m_Music, m_Sound, m_Vibrate, m_BannerDown, debugOverlay)
};

class UserSettingsDataManager : public DataManagerSingleton<UserSettingsDataManager, UserSettingsData> {
 public:
  bool GetMusicState() const { return m_Data->m_Music; }
  bool GetSoundState() const { return m_Data->m_Sound; }
  bool GetVibrateState() const { return m_Data->m_Vibrate; }

  // Each flips its switch, applies it and saves.
  void ChangeMusic();
  void ChangeSound();
  void ChangeVibrate();
  // Tells the audio manager how the switches stand.
  void ApplyMusicState() const;
  void ApplySoundState() const;

  void SetBannerDown(int down);
  int DebugOverlay() const { return m_Data->debugOverlay; }
  void SetDebugOverlay(int mode);

  // On an install's first launch only.
  void ApplyVibrateDefaultFromAbIfNeeded();
};

}  // namespace purlwick
