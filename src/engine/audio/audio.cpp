/*
 * Forwards clips and players to the one shared Mixer, which holds the samples and the voices. A
 * player keeps just its volume, its last clip and whether that loops, so it can still answer when
 * no device is open. Starting a clip tells the mixer first and then the listeners of Played.
 */
#include "engine/audio/audio.h"

#include "base/math.h"
#include "engine/audio/mixer.h"

namespace purlwick {

std::shared_ptr<AudioClip> AudioClip::Decode(const AssetData& data) {
  return std::make_shared<AudioClip>(data.owned ? std::move(*data.owned) : std::string(data.bytes));
}

AudioClip::AudioClip(std::string bytes) : bytes_(std::move(bytes)) {}
// The mixer keys samples by the clip's address, so an entry left behind would be found by a later
// clip at that address.
AudioClip::~AudioClip() { UnloadAudioData(); }

void AudioClip::LoadAudioData() {
  // Anything longer is music, which is streamed; decoding it here would stall a frame for nothing.
  constexpr size_t kLargestEffect = 200'000;
  // This is the encoded size: 200,000 bytes still load, 200,001 do not.
  if (bytes_.size() <= kLargestEffect) Mixer::Instance().Load(*this);
}

void AudioClip::UnloadAudioData() { Mixer::Instance().Unload(*this); }

AudioPlayer::~AudioPlayer() { Stop(); }

void AudioPlayer::Play(std::shared_ptr<AudioClip> clip) {
  clip_ = std::move(clip);
  if (!clip_) return Stop();
  looping_ = loop;
  Mixer::Instance().Start(*this, clip_, kind_ == Kind::Music ? Mixer::Mode::Streamed : Mixer::Mode::Own, loop,
                          1);
  Audio::Played().Emit(*clip_, volume_ * Audio::GlobalVolume());
}

void AudioPlayer::PlayOneShot(std::shared_ptr<AudioClip> clip, float gain) {
  if (!clip) return;
  Mixer::Instance().Start(*this, clip, Mixer::Mode::OneShot, false, gain);
  // Volume 0.5, gain 0.5 and global 0.8 are reported as 0.2.
  Audio::Played().Emit(*clip, volume_ * gain * Audio::GlobalVolume());
}

void AudioPlayer::Stop() {
  looping_ = false;
  Mixer::Instance().Stop(*this);
}

bool AudioPlayer::IsPlaying() const {
  const Mixer& mixer = Mixer::Instance();
  // With no device, a looping clip counts as playing until stopped or replaced, and any other is
  // over at once.
  return mixer.IsOpen() ? mixer.IsSounding(*this) : looping_;
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  Mixer::Instance().ApplyVolumes();
}

bool Audio::Open() { return Mixer::Instance().Open(); }
void Audio::Close() { Mixer::Instance().Close(); }
void Audio::SetPaused(bool paused) { Mixer::Instance().SetPaused(paused); }
float Audio::GlobalVolume() { return Mixer::Instance().global_volume; }

void Audio::SetGlobalVolume(float volume) {
  Mixer::Instance().global_volume = Clamp01(volume);
  Mixer::Instance().ApplyVolumes();
}

Signal<const AudioClip&, float>& Audio::Played() {
  static Signal<const AudioClip&, float> signal;
  return signal;
}

}  // namespace purlwick
