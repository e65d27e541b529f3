// The one place where the game makes sound: music, one-shots, a hint sound and a loop, each on its own
// player. Sounds are named by their AudioConst id; a clip is loaded on first use and then kept.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "framework/audio/audio_const.h"
#include "framework/core/singleton.h"

namespace purlwick {

class AudioClip;

struct AudioClipInfo {
  std::shared_ptr<AudioClip> Clip;
  float Volume = AudioHelper::DefaultVolume;
};

// Of the music, hint and loop requests that are still waiting for their clip, only the newest plays.
class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr float kMusicOnVolume = 0.8f;

  AudioManager();
  ~AudioManager() override;

  // Loops. Asking for the music that is already on changes nothing.
  void PlayMusic(int id);
  // The in-level music of the player's A/B group.
  static int GetMainGameMusicId();

  // Every call plays, on top of whatever is sounding.
  void PlaySound(int id);
  void PreloadSound(int id);
  // If this was the last one-shot played, stops all one-shots.
  void StopSound(int id);

  // Plays once, in place of the last hint.
  void PlayHintSound(int id);
  void StopHintSound();

  void PlayLoopSound(int id);
  void StopLoopSound();

  // Both are 0 until they are set. Paused music runs on in silence and ignores volumes above 0.
  void ChangeMusicVolume(float volume);
  void ChangeSoundVolume(float volume);
  void PauseMusic();
  void ResumeMusic();
  bool IsPause() const { return paused_; }
  // What the music player is set to: the music volume times the clip's gain.
  float MusicLevel() const;

  // Silences everything, and brings it back as it was.
  void SetAdSoundMuted(bool muted);

  void RegisterAudioClip(int id, AudioClipInfo info);
  void RegisterAudioClips(const std::map<int, AudioClipInfo>& clips);
  void UnRegisterAudioClip(int id);
  void UnRegisterAudioClips(const std::map<int, AudioClipInfo>& clips);
  void UnRegisterAllAudioClips();

  void OnRelease() override;

 private:
  struct Channels;

  // Calls `play` with the clip, at once or when it has loaded, unless `request` has ended by then.
  void WithClip(int id, Owner request, std::function<void(const AudioClipInfo&)> play);
  bool RefuseAfterRelease(const char* pattern, int id = 0) const;

  std::unique_ptr<Channels> channels_;
  std::map<int, AudioClipInfo> clips_;
  float music_volume_ = 0;
  float sound_volume_ = 0;
  float volume_before_ad_ = 1;
  bool paused_ = false;
  bool ad_muted_ = false;
  bool released_ = false;
};

}  // namespace purlwick
