/*
 * Plays minute-long silent clips and checks what stops, what keeps sounding and what gets
 * reported. The first test opens the device and closes it again, so the second runs with none
 * open. Device and global volume belong to `Audio`, not to a player, so a change left behind would
 * reach the next test.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/console.h"
#include "engine/scene/asset_faults.h"

namespace purlwick {
namespace {

// A minute of silence, as a wav file of 8,000 bytes a second.
std::shared_ptr<AudioClip> LongClip() {
  constexpr std::uint32_t kSamples = 480000;
  const auto word = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
  // Pairs of 16-bit fields share one word, which needs a little-endian host: 0x10001 is PCM with
  // one channel, 0x80001 one-byte blocks of 8-bit samples.
  return std::make_shared<AudioClip>("RIFF" + word(36 + kSamples) + "WAVEfmt " + word(16) + word(0x10001) +
                                     word(8000) + word(8000) + word(0x80001) + "data" + word(kSamples) +
                                     std::string(kSamples, '\x80'));
}

TEST(AudioTest, PlayersStopOnlyTheirOwnSoundsAndKeepTheirClipsAlive) {
  // SDL reads this when its audio starts, so it has to be set before `Open`.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(Audio::Open());
  AudioPlayer music(AudioPlayer::Kind::Music, true);
  AudioPlayer effects, hints;
  music.Play(LongClip());
  hints.PlayOneShot(LongClip());
  const auto shared = LongClip();
  for (int i = 0; i < 40; ++i) effects.PlayOneShot(shared);
  EXPECT_TRUE(effects.IsPlaying());

  effects.Stop();
  EXPECT_FALSE(effects.IsPlaying());
  EXPECT_TRUE(hints.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());

  int errors = 0;
  const ConsoleListener listener([&](const ConsoleLine& line) { errors += line.kind == LogKind::Error; });
  std::vector<std::string> faults;
  const Connection faulted = AssetFaults().Connect(
      [&](const std::string& address, const std::string&) { faults.push_back(address); });
  const auto broken = std::make_shared<AudioClip>("not a sound");
  broken->address = "Audio/Broken.wav";
  effects.PlayOneShot(broken);
  // The second play adds neither an error nor a fault.
  effects.PlayOneShot(broken);
  EXPECT_FALSE(effects.IsPlaying());
  EXPECT_EQ(errors, 1);
  // Whoever delivered it hears of it, once.
  EXPECT_EQ(faults, std::vector<std::string>{"Audio/Broken.wav"});
  Audio::Close();
}

TEST(AudioTest, WithoutADeviceLoopsStillCountAsPlayingAndPlaysAreReported) {
  float heard = -1;
  const Connection played = Audio::Played().Connect([&](const AudioClip&, float volume) { heard = volume; });
  AudioPlayer player(AudioPlayer::Kind::Effects, true);
  player.SetVolume(0.5f);
  Audio::SetGlobalVolume(0.5f);
  player.Play(LongClip());
  // Put back for later tests; `heard` keeps the 0.5 * 0.5 of the play.
  Audio::SetGlobalVolume(1);
  EXPECT_EQ(heard, 0.25f);
  EXPECT_TRUE(player.IsPlaying());
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace purlwick
