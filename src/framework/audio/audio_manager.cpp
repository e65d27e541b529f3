/*
 * Plays catalogue sounds on four players. A play call first passes the release check; WithClip
 * then finds the clip by id or loads it through AssetManager, and the call's own lambda puts it on
 * a channel and starts the player. Music, hint and loop calls first end their channel's waiting
 * requests, while one-shots let each request through. After OnRelease play calls are logged and
 * refused, and clips that still arrive are stored but not played.
 */
#include "framework/audio/audio_manager.h"

#include "base/debug_utility.h"
#include "engine/audio/audio.h"
#include "framework/assets/asset_manager.h"
#include "framework/core/hooks.h"

namespace purlwick {
namespace {

// A player, the clip it was last given and the lifetime of the requests waiting to use it. The
// player is the first member, so that Channels can set it alone in braces.
struct Channel {
  // Takes the clip as the channel's current one and levels the player for it.
  void Select(const AudioClipInfo& info, float volume) {
    current = info;
    Level(volume);
  }
  void Level(float volume) {
    // The clip's gain scales the volume: 0.8 with a gain of 0.5 sets the player to 0.4. With no
    // clip nothing is set, and the next Select applies the volume.
    if (current.Clip) player.SetVolume(volume * current.Volume);
  }
  // Ends the requests that are still waiting for their clip, and gives the owner of the next.
  Owner Supersede() {
    request.Reset();
    return request;
  }
  void Stop() {
    request.Reset();
    player.Stop();
    // With the clip forgotten, a later Level leaves the player alone and a second StopSound for
    // the same id no longer matches.
    current = {};
  }

  AudioPlayer player;
  AudioClipInfo current = {};
  Lifetime request = {};
};

}  // namespace

struct AudioManager::Channels {
  Channel music{AudioPlayer(AudioPlayer::Kind::Music, true)};
  Channel sound{AudioPlayer()};
  Channel hint{AudioPlayer()};
  Channel loop{AudioPlayer(AudioPlayer::Kind::Effects, true)};
};

AudioManager::AudioManager() : channels_(std::make_unique<Channels>()) {}

// Defined here because unique_ptr needs the complete Channels type to delete it.
AudioManager::~AudioManager() = default;

void AudioManager::OnRelease() {
  // The global volume lies outside this object, so a mute still in force has to be undone here or
  // it would outlast the manager.
  SetAdSoundMuted(false);
  released_ = true;
}

bool AudioManager::RefuseAfterRelease(const char* pattern, int id) const {
  if (released_) DebugUtility::LogError("AudioManager", Format(pattern, id) + " after release");
  return released_;
}

void AudioManager::WithClip(int id, Owner request, std::function<void(const AudioClipInfo&)> play) {
  // A clip already held plays before this call returns.
  if (const auto found = clips_.find(id); found != clips_.end()) return play(found->second);

  const std::string_view file = AudioHelper::FileName(id);
  if (file.empty()) return DebugUtility::LogError("Audio file not set in AudioDic: ");
  AssetManager::Instance().LoadAsset<AudioClip>(
      this, AssetUtility::GetAudioAsset(file), [=, this](std::shared_ptr<AudioClip> clip) {
        if (!clip) return DebugUtility::LogError(Format("Audio file not found: {0}", file));
        // Stored even when its request has been superseded, so the next call for this id needs no
        // load. The gain stays at DefaultVolume.
        const AudioClipInfo& info = clips_[id] = {std::move(clip)};
        if (request && !released_) play(info);
      });
}

void AudioManager::PlayMusic(int id) {
  if (RefuseAfterRelease("PlayMusic{0}", id)) return;
  // Supersede runs even if the wanted music is already on. With A playing and B still loading,
  // asking for A drops B and lets A run on without a restart.
  WithClip(id, channels_->music.Supersede(), [this](const AudioClipInfo& info) {
    Channel& music = channels_->music;
    if (music.current.Clip == info.Clip) return;
    music.Select(info, music_volume_);
    music.player.Play(info.Clip);
  });
}

int AudioManager::GetMainGameMusicId() {
  switch (FrameworkHooks::Current().ab.bgm_style()) {
    case 1: return AudioConst::GAME_BGM_NAUGHTY;
    case 2: return AudioConst::GAME_BGM_CALM;
    case 3: return AudioConst::GAME_BGM_EASY;
    case 4: return AudioConst::GAME_BGM_CHALLENGE;
    default: return AudioConst::GAME_BGM;
  }
}

void AudioManager::PlaySound(int id) {
  if (RefuseAfterRelease("PlaySound:{0}", id)) return;
  WithClip(id, this, [this](const AudioClipInfo& info) {
    channels_->sound.Select(info, sound_volume_);
    channels_->sound.player.PlayOneShot(info.Clip);
  });
}

void AudioManager::PreloadSound(int id) {
  if (!released_) WithClip(id, this, [](const AudioClipInfo& info) { info.Clip->LoadAudioData(); });
}

void AudioManager::StopSound(int id) {
  if (RefuseAfterRelease("StopSound:{0}", id)) return;
  const auto found = clips_.find(id);
  if (found != clips_.end() && found->second.Clip == channels_->sound.current.Clip) channels_->sound.Stop();
}

void AudioManager::PlayHintSound(int id) {
  if (RefuseAfterRelease("PlayHintSound:{0}", id)) return;
  WithClip(id, channels_->hint.Supersede(), [this](const AudioClipInfo& info) {
    channels_->hint.Select(info, sound_volume_);
    channels_->hint.player.Play(info.Clip);
  });
}

void AudioManager::StopHintSound() { channels_->hint.Stop(); }

void AudioManager::PlayLoopSound(int id) {
  if (RefuseAfterRelease("PlayLoopSound:{0}", id)) return;
  WithClip(id, channels_->loop.Supersede(), [this](const AudioClipInfo& info) {
    Channel& loop = channels_->loop;
    // Unlike music, a loop that is still current but no longer sounding is started again.
    if (loop.current.Clip == info.Clip && loop.player.IsPlaying()) return;
    loop.Select(info, sound_volume_);
    loop.player.Play(info.Clip);
  });
}

void AudioManager::StopLoopSound() { channels_->loop.Stop(); }

void AudioManager::ChangeMusicVolume(float volume) {
  // PauseMusic sets paused_ and then calls this with 0, which passes. A louder volume asked for
  // during the pause is dropped, not kept for later.
  if (RefuseAfterRelease("ChangeMusicVolume") || (paused_ && volume > 0)) return;
  music_volume_ = volume;
  channels_->music.Level(volume);
}

void AudioManager::ChangeSoundVolume(float volume) {
  sound_volume_ = volume;
  // Only the loop changes at once; one-shots and hints take the new volume when they next play.
  channels_->loop.Level(volume);
}

void AudioManager::PauseMusic() {
  if (!std::exchange(paused_, true)) ChangeMusicVolume(0);
}

void AudioManager::ResumeMusic() {
  // The flag is cleared first, or the call would be ignored. Music returns at 0.8, whatever its
  // volume was before the pause.
  if (std::exchange(paused_, false)) ChangeMusicVolume(kMusicOnVolume);
}

float AudioManager::MusicLevel() const { return channels_->music.player.Volume(); }

void AudioManager::SetAdSoundMuted(bool muted) {
  // Muting twice must not get past here: the second call would save 0 as the volume to bring back.
  if (std::exchange(ad_muted_, muted) == muted) return;
  if (muted) volume_before_ad_ = Audio::GlobalVolume();
  Audio::SetGlobalVolume(muted ? 0 : volume_before_ad_);
}

void AudioManager::RegisterAudioClip(int id, AudioClipInfo info) {
  // Keeps null clips out of clips_, whose readers use Clip without a check.
  if (!info.Clip) return;
  if (clips_.contains(id)) info.Clip->LoadAudioData();
  clips_[id] = std::move(info);
}

void AudioManager::RegisterAudioClips(const std::map<int, AudioClipInfo>& clips) {
  for (const auto& [id, info] : clips) RegisterAudioClip(id, info);
}

void AudioManager::UnRegisterAudioClip(int id) {
  // The extracted node keeps the clip alive for the unload. An unknown id gives an empty node and
  // nothing happens.
  if (const auto removed = clips_.extract(id)) removed.mapped().Clip->UnloadAudioData();
}

void AudioManager::UnRegisterAudioClips(const std::map<int, AudioClipInfo>& clips) {
  for (const auto& [id, info] : clips) UnRegisterAudioClip(id);
}

// Works on a copy, because the loop over the argument erases from clips_ as it goes.
void AudioManager::UnRegisterAllAudioClips() { UnRegisterAudioClips(std::map(clips_)); }

}  // namespace purlwick
