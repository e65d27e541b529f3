#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "base/console.h"
#include "engine/loop/shared_library.h"
#include "engine/scene/asset_faults.h"

namespace purlwick {
namespace {

// SDL_mixer is opened with the sound device rather than linked: it brings fourteen libraries of decoders and
// synthesisers, which a launch without sound never needs, and which would lengthen every look-up that the
// loader and the GL driver make as they load.
constexpr char kMixerLibrary[] = "libSDL2_mixer-2.0.so.0";

#define PURLWICK_MIXER_FUNCTIONS(X) \
  X(AllocateChannels)               \
  X(CloseAudio)                     \
  X(FreeChunk)                      \
  X(FreeMusic)                      \
  X(HaltChannel)                    \
  X(LoadMUS_RW)                     \
  X(LoadWAV_RW)                     \
  X(OpenAudio)                      \
  X(Pause)                          \
  X(PauseMusic)                     \
  X(PlayChannel)                    \
  X(PlayMusic)                      \
  X(Playing)                        \
  X(PlayingMusic)                   \
  X(Quit)                           \
  X(Resume)                         \
  X(ResumeMusic)                    \
  X(Volume)                         \
  X(VolumeMusic)

struct MixerFunctions {
#define PURLWICK_DECLARE(name) decltype(&Mix_##name) name = nullptr;
  PURLWICK_MIXER_FUNCTIONS(PURLWICK_DECLARE)
#undef PURLWICK_DECLARE
};

// Set once the library has opened with all of them; every call below comes after a successful Open.
const MixerFunctions* mix = nullptr;

const MixerFunctions* OpenMixerLibrary() {
  static SharedLibrary library(kMixerLibrary);
  static const MixerFunctions functions = [] {
    MixerFunctions found;
#define PURLWICK_FIND(name) library.Find(found.name, "Mix_" #name);
    PURLWICK_MIXER_FUNCTIONS(PURLWICK_FIND)
#undef PURLWICK_FIND
    if (!library.Usable()) Console::Error("No sound: " + library.Error());
    return found;
  }();
  return library.Usable() ? &functions : nullptr;
}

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
  const std::string why = SDL_GetError();
  Console::Error("The sound " + clip.address + " cannot be decoded: " + why);
  if (!clip.address.empty()) AssetFaults().EmitGuarded(clip.address, why);
}

}  // namespace

struct Mixer::Stream {
  ~Stream() { mix->FreeMusic(music); }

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
  if (!SoundDeviceLikely() || !(mix = OpenMixerLibrary())) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  open_ = mix->OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0;
  if (!open_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return open_;
}

void Mixer::Close() {
  if (!std::exchange(open_, false)) return;
  mix->HaltChannel(-1);
  for (const auto& [clip, chunk] : std::exchange(samples_, {})) mix->FreeChunk(chunk);
  stream_.reset();
  channels_.clear();
  mix->CloseAudio();
  mix->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::SetPaused(bool paused) {
  if (!open_) return;
  paused ? mix->Pause(-1) : mix->Resume(-1);
  paused ? mix->PauseMusic() : mix->ResumeMusic();
}

void Mixer::Start(const AudioPlayer& player, std::shared_ptr<AudioClip> clip, Mode mode, bool loop,
                  float gain) {
  if (!open_) return;
  const Voice voice{&player, std::move(clip), mode, gain};
  if (mode == Mode::Streamed) {
    stream_ = std::make_shared<Stream>();
    stream_->voice = voice;
    stream_->music = mix->LoadMUS_RW(Reader(voice.clip->bytes_), SDL_TRUE);
    if (!stream_->music) return ReportUndecodable(*voice.clip);
    mix->VolumeMusic(Level(voice));
    mix->PlayMusic(stream_->music, loop ? -1 : 1);
    return;
  }
  for (size_t i = 0; mode == Mode::Own && i < channels_.size(); ++i) {
    if (channels_[i].player == &player && channels_[i].mode == Mode::Own) StopChannel(static_cast<int>(i));
  }
  Mix_Chunk* chunk = Load(*voice.clip);
  const int channel = chunk ? FreeChannel() : -1;
  if (channel < 0) return;
  channels_[channel] = voice;
  mix->Volume(channel, Level(voice));
  mix->PlayChannel(channel, chunk, loop ? -1 : 0);
}

void Mixer::Stop(const AudioPlayer& player) {
  if (stream_ && stream_->voice.player == &player) stream_.reset();
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].player == &player) StopChannel(static_cast<int>(i));
  }
}

bool Mixer::IsSounding(const AudioPlayer& player) const {
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].player == &player && mix->Playing(static_cast<int>(i))) return true;
  }
  return stream_ && stream_->voice.player == &player && mix->PlayingMusic();
}

void Mixer::ApplyVolumes() {
  if (stream_) mix->VolumeMusic(Level(stream_->voice));
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].player) mix->Volume(static_cast<int>(i), Level(channels_[i]));
  }
}

Mix_Chunk* Mixer::Load(const AudioClip& clip) {
  if (!open_) return nullptr;
  const auto [entry, added] = samples_.try_emplace(&clip);
  if (!added) return entry->second;
  // The decoder does not close the reader on every failure, so it is not asked to.
  SDL_RWops* reader = Reader(clip.bytes_);
  entry->second = mix->LoadWAV_RW(reader, SDL_FALSE);
  if (!entry->second) ReportUndecodable(clip);
  if (reader) SDL_RWclose(reader);
  return entry->second;
}

// Freeing the samples also halts the channels that play them.
void Mixer::Unload(const AudioClip& clip) {
  if (const auto entry = samples_.extract(&clip)) mix->FreeChunk(entry.mapped());
}

int Mixer::FreeChannel() {
  const int count = static_cast<int>(channels_.size());
  for (int channel = 0; channel < count; ++channel) {
    if (!mix->Playing(channel)) return channel;
  }
  if (channels_.size() == kMaxChannels) return -1;
  channels_.emplace_back();
  mix->AllocateChannels(count + 1);
  return count;
}

int Mixer::Level(const Voice& voice) const {
  return static_cast<int>(std::lround(voice.player->Volume() * voice.gain * global_volume * MIX_MAX_VOLUME));
}

void Mixer::StopChannel(int channel) {
  mix->HaltChannel(channel);
  channels_[channel] = {};
}

}  // namespace purlwick
