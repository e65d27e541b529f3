/*
 * Plays the catalogued sounds from the built content one after another through SDL's dummy driver,
 * which needs no sound device.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "framework/audio/audio_const.h"
#include "support/built_content.h"

namespace purlwick {
namespace {

TEST(SoundCatalogueTest, EveryIdHasASoundThatTheMixerCanPlay) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(Audio::Open());
  const test::BuiltContent content;
  // Ids run up from 0 and the first empty name ends the walk, so a sound after a gap would not be
  // tried.
  for (int id = 0; !AudioHelper::FileName(id).empty(); ++id) {
    const std::string file(AudioHelper::FileName(id));
    AudioPlayer player(file.starts_with("bgm_") ? AudioPlayer::Kind::Music : AudioPlayer::Kind::Effects,
                       true);
    player.Play(content.Assets().Load<AudioClip>("Audio/" + file));
    EXPECT_TRUE(player.IsPlaying()) << file;
  }
  Audio::Close();
}

}  // namespace
}  // namespace purlwick
