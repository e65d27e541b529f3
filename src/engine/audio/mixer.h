// The sound device and the voices sounding on it. Audio and the players go through this.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"

struct Mix_Chunk;

namespace purlwick {

class Mixer {
 public:
  static Mixer& Instance();

  bool Open();
  void Close();
  bool IsOpen() const { return open_; }
  void SetPaused(bool paused);

  // A player's own clip takes the place of its last one; a one-shot does not.
  enum class Mode { OneShot, Own, Streamed };
  void Start(const AudioPlayer& player, std::shared_ptr<AudioClip> clip, Mode mode, bool loop, float gain);
  void Stop(const AudioPlayer& player);
  bool IsSounding(const AudioPlayer& player) const;
  void ApplyVolumes();

  Mix_Chunk* Load(const AudioClip& clip);
  void Unload(const AudioClip& clip);

  float global_volume = 1;

 private:
  struct Voice {
    const AudioPlayer* player = nullptr;
    std::shared_ptr<AudioClip> clip;  // keeps the samples while they play
    Mode mode = Mode::OneShot;
    float gain = 1;
  };
  struct Stream;

  int FreeChannel();
  int Level(const Voice& voice) const;
  void StopChannel(int channel);

  bool open_ = false;
  std::vector<Voice> channels_;
  std::shared_ptr<Stream> stream_;
  std::map<const AudioClip*, Mix_Chunk*> samples_;  // null for a clip that cannot be decoded
};

}  // namespace purlwick
