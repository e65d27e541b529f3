/*
 * Checks what the audio manager starts, skips or drops, by listening to Audio::Played. Each clip
 * that starts is added to a string as name@volume, and Heard runs one frame, in which pending
 * loads finish, then returns the string and empties it, so each check sees only what started since
 * the last.
 */
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

class AudioManagerTest : public test::FrameworkFixture {
 protected:
  AudioManagerTest() {
    // At these settings the clips below are heard at half: music at 0.4, one-shots at 0.5.
    audio.ChangeMusicVolume(0.8f);
    audio.ChangeSoundVolume(1);
  }

  // What has started by the next frame.
  std::string Heard() {
    Step();
    return std::exchange(heard, "");
  }

  AudioManager& audio = AudioManager::Instance();
  std::string heard;
  Connection played = Audio::Played().Connect(
      [this](const AudioClip& clip, float volume) { heard += Format("{0}@{1:0.##} ", clip.Name(), volume); });
};

TEST_F(AudioManagerTest, MusicIsNotRestartedAndEveryOneShotPlays) {
  audio.PlayMusic(AudioConst::HOME_BGM);
  EXPECT_EQ(Heard(), "bgm_home@0.4 ");
  audio.PlayMusic(AudioConst::HOME_BGM);
  audio.PlaySound(AudioConst::DROP);
  audio.PlaySound(AudioConst::DROP);
  // kCount has no clip, so it adds a log line and no sound.
  audio.PlaySound(AudioConst::kCount);
  EXPECT_EQ(Heard(), "drop@0.5 drop@0.5 ");
  EXPECT_EQ(Logged("Audio file not set in AudioDic"), 1);

  for (const auto& [style, file] : {std::pair{2, "bgm_game_calm"}, {7, "bgm_game"}}) {
    // The hook must be set before GetMainGameMusicId is called, since the style decides which id
    // it returns.
    FrameworkHooks::Current().ab.bgm_style = [style] { return style; };
    audio.PlayMusic(AudioManager::GetMainGameMusicId());
    EXPECT_EQ(Heard(), Format("{0}@0.4 ", file));
  }
}

TEST_F(AudioManagerTest, ARequestSupersededWhileItLoadsNeverPlays) {
  audio.PlayMusic(AudioConst::HOME_BGM);
  Heard();
  audio.PlayMusic(AudioConst::GAME_BGM);
  // Home music is still playing, so asking for it again cancels the game music without a restart,
  // and neither shows in Heard.
  audio.PlayMusic(AudioConst::HOME_BGM);
  audio.PlayLoopSound(AudioConst::BOMB_SOON);
  audio.StopLoopSound();
  audio.PlayHintSound(AudioConst::HINT_CHARGE);
  audio.PlayHintSound(AudioConst::HINT_GUIDE);
  EXPECT_EQ(Heard(), "hint_guide@0.5 ");
}

TEST_F(AudioManagerTest, PausedMusicStaysSilentUntilResumed) {
  audio.PlayMusic(AudioConst::HOME_BGM);
  Step();
  audio.PauseMusic();
  // A volume set during the pause must not bring the music back; it counts only after the resume,
  // as 0.4.
  audio.ChangeMusicVolume(0.8f);
  EXPECT_EQ(audio.MusicLevel(), 0);
  audio.ResumeMusic();
  EXPECT_FLOAT_EQ(audio.MusicLevel(), 0.4f);
}

TEST_F(AudioManagerTest, ShutdownEndsAnAdsMute) {
  audio.SetAdSoundMuted(true);
  // Muting twice would expose a saved volume overwritten with 0: the relaunch has to give back 1,
  // with no call to unmute.
  audio.SetAdSoundMuted(true);
  EXPECT_EQ(Audio::GlobalVolume(), 0);
  Relaunch();
  EXPECT_EQ(Audio::GlobalVolume(), 1);
}

}  // namespace
}  // namespace purlwick
