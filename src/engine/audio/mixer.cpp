#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "base/console.h"

namespace purlwick {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr size_t kMaxChannels = 256;

SDL_RWops* Reader(const std::string& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Whether there is anything to play sound on: a sound server, a sound card, or an ALSA set-up of its own.
// SDL's drivers end with ALSA, whose library prints several lines of complaint when there is none, so look
// first and stay silent without a word.
bool SoundDeviceLikely() {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto exists = [&](const fs::path& path) { return fs::exists(path, error); };
  if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return true;
  if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    if (exists(fs::path(runtime) / "pulse/native") || exists(fs::path(runtime) / "pipewire-0")) return true;
  }
  if (const char* home = SDL_getenv("HOME"); home && exists(fs::path(home) / ".asoundrc")) return true;
  if (exists("/etc/asound.conf") || exists("/run/pulse/native")) return true;
  for (const auto& entry : fs::directory_iterator("/dev/snd", error)) {
    if (entry.path().filename().string().starts_with("pcmC")) return true;
  }
  return false;
}

void ReportUndecodable(const AudioClip& clip) {
  Console::Error("The sound " + clip.address + " cannot be decoded: " + Mix_GetError());
}

}  // namespace

struct Mixer::Stream {
  ~Stream() { Mix_FreeMusic(music); }

  Voice voice;
  Mix_Music* music = nullptr;
};

Mixer& Mixer::Instance() {
  // Never destroyed, since clips and players may be.
  static Mixer& mixer = *new Mixer;
  return mixer;
}

bool Mixer::Open() {
  if (open_) return true;
  if (!SoundDeviceLikely()) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  open_ = Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0;
  if (!open_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return open_;
}

void Mixer::Close() {
  if (!std::exchange(open_, false)) return;
  Mix_HaltChannel(-1);
  for (const auto& [clip, chunk] : std::exchange(samples_, {})) Mix_FreeChunk(chunk);
  stream_.reset();
  channels_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::SetPaused(bool paused) {
  if (!open_) return;
  paused ? Mix_Pause(-1) : Mix_Resume(-1);
  paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void Mixer::Start(const AudioPlayer& player, std::shared_ptr<AudioClip> clip, Mode mode, bool loop,
                  float gain) {
  if (!open_) return;
  const Voice voice{&player, std::move(clip), mode, gain};
  if (mode == Mode::Streamed) {
    stream_ = std::make_shared<Stream>();
    stream_->voice = voice;
    stream_->music = Mix_LoadMUS_RW(Reader(voice.clip->bytes_), SDL_TRUE);
    if (!stream_->music) return ReportUndecodable(*voice.clip);
    Mix_VolumeMusic(Level(voice));
    Mix_PlayMusic(stream_->music, loop ? -1 : 1);
    return;
  }
  for (size_t i = 0; mode == Mode::Own && i < channels_.size(); ++i) {
    if (channels_[i].player == &player && channels_[i].mode == Mode::Own) StopChannel(static_cast<int>(i));
  }
  Mix_Chunk* chunk = Load(*voice.clip);
  const int channel = chunk ? FreeChannel() : -1;
  if (channel < 0) return;
  channels_[channel] = voice;
  Mix_Volume(channel, Level(voice));
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void Mixer::Stop(const AudioPlayer& player) {
  if (stream_ && stream_->voice.player == &player) stream_.reset();
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].player == &player) StopChannel(static_cast<int>(i));
  }
}

bool Mixer::IsSounding(const AudioPlayer& player) const {
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].player == &player && Mix_Playing(static_cast<int>(i))) return true;
  }
  return stream_ && stream_->voice.player == &player && Mix_PlayingMusic();
}

void Mixer::ApplyVolumes() {
  if (stream_) Mix_VolumeMusic(Level(stream_->voice));
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].player) Mix_Volume(static_cast<int>(i), Level(channels_[i]));
  }
}

Mix_Chunk* Mixer::Load(const AudioClip& clip) {
  if (!open_) return nullptr;
  const auto [entry, added] = samples_.try_emplace(&clip);
  if (!added) return entry->second;
  // The decoder does not close the reader on every failure, so it is not asked to.
  SDL_RWops* reader = Reader(clip.bytes_);
  entry->second = Mix_LoadWAV_RW(reader, SDL_FALSE);
  if (!entry->second) ReportUndecodable(clip);
  if (reader) SDL_RWclose(reader);
  return entry->second;
}

// Freeing the samples also halts the channels that play them.
void Mixer::Unload(const AudioClip& clip) {
  if (const auto entry = samples_.extract(&clip)) Mix_FreeChunk(entry.mapped());
}

int Mixer::FreeChannel() {
  const int count = static_cast<int>(channels_.size());
  for (int channel = 0; channel < count; ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  if (channels_.size() == kMaxChannels) return -1;
  channels_.emplace_back();
  Mix_AllocateChannels(count + 1);
  return count;
}

int Mixer::Level(const Voice& voice) const {
  return static_cast<int>(std::lround(voice.player->Volume() * voice.gain * global_volume * MIX_MAX_VOLUME));
}

void Mixer::StopChannel(int channel) {
  Mix_HaltChannel(channel);
  channels_[channel] = {};
}

}  // namespace purlwick
