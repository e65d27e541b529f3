// Sound. Without a device everything here works and nothing is heard.
#pragma once

#include <memory>
#include <string>

#include "base/signal.h"
#include "engine/scene/asset.h"

namespace purlwick {

// Packed form: an ogg, mp3 or wav file, told apart by content.
class AudioClip : public Asset {
 public:
  static std::shared_ptr<AudioClip> Decode(const AssetData& data);

  explicit AudioClip(std::string bytes);
  ~AudioClip() override;

  // Decodes the samples ahead of the first play, and drops them again.
  void LoadAudioData();
  void UnloadAudioData();

 private:
  friend class Mixer;

  std::string bytes_;
};

// Plays one clip of its own, and any number of one-shots on top. They stop when it is destroyed.
class AudioPlayer {
 public:
  // Music is decoded as it plays. Only one music player sounds at a time.
  enum class Kind { Effects, Music };

  explicit AudioPlayer(Kind kind = Kind::Effects, bool loop = false) : loop(loop), kind_(kind) {}
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Starts the clip from its beginning, in place of the player's last.
  void Play(std::shared_ptr<AudioClip> clip);
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float gain = 1);
  // Stops the clip and the one-shots.
  void Stop();
  bool IsPlaying() const;

  // 0..1. Applies at once to all that is sounding on this player.
  float Volume() const { return volume_; }
  void SetVolume(float volume);

  bool loop;

 private:
  Kind kind_;
  float volume_ = 1;
  bool looping_ = false;
  std::shared_ptr<AudioClip> clip_;
};

class Audio {
 public:
  // For the frame loop. Open tells whether there is a device.
  static bool Open();
  static void Close();
  static void SetPaused(bool paused);

  // 0..1, over all players.
  static float GlobalVolume();
  static void SetGlobalVolume(float volume);

  // Raised for every clip started, device or not, with its volume (the global one included).
  static Signal<const AudioClip&, float>& Played();
};

}  // namespace purlwick
