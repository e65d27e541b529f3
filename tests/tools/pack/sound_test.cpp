/*
 * Renders short scores with the pack tool and measures the sound that comes out. The fixture
 * defines the voices; Hear writes a score, runs the tool and decodes the left channel, and
 * Strength tells how loud one frequency is at a given moment. Tests of pitch, timing and level
 * compare such strengths, while the others compare the encoded bytes or the error text. Most
 * voices have reverb=0, so that a note does not sound on into the window of the next.
 */
#include <gmock/gmock.h>
#include <sndfile.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "support/content_project.h"

namespace purlwick {
namespace {

using testing::HasSubstr;

constexpr double kRate = 44100;

class SoundTest : public testing::Test {
 protected:
  SoundTest() {
    project.Write(
        "sounds/test.voices",
        "pure sine reverb=0\nquiet sine gain=.01 reverb=0\nringing sine decay=.3\nmute sine gain=0\n"
        "spike noise attack=.0005 decay=.001 release=.002 reverb=0\nflute bank program=73 reverb=0");
  }

  // The left channel of that score, whose sound is named a.mp3.
  std::vector<float> Hear(const std::string& score) const {
    // Each call replaces the score. The output is named a.ogg even where the score says a.mp3.
    project.Write("sounds/test.score", score);
    EXPECT_EQ(project.Run("sounds heard"), "");
    SF_INFO format{};
    SNDFILE* file = sf_open(project.Path("heard/a.ogg").c_str(), SFM_READ, &format);
    std::vector<float> left;
    // Reads one stereo frame at a time, two floats, and keeps the first. If the file does not
    // open, the result is empty and a later Strength throws from at().
    for (float frame[2]; file && sf_readf_float(file, frame, 1) == 1;) left.push_back(frame[0]);
    sf_close(file);
    return left;
  }

  // The amplitude of that frequency over a tenth of a second.
  static double Strength(const std::vector<float>& samples, double seconds, double frequency) {
    std::complex<double> sum;
    for (int i = 0; i < kRate / 10; ++i) {
      const double sample = samples.at(std::lround(seconds * kRate) + i);
      sum += sample * std::polar(1.0, 2 * std::numbers::pi * frequency * i / kRate);
    }
    // Correlating a sine of amplitude A with its own frequency over N = 4410 samples sums to A * N
    // / 2 = A * 2205, and 20 / kRate is 1 / 2205. Frequencies that are multiples of 10 Hz, such as
    // 440 and 880, fit the window in whole periods and do not leak into each other.
    return std::abs(sum) * 20 / kRate;
  }

  test::ContentProject project;
};

TEST_F(SoundTest, PlaysNotesInTuneOnTimeAndAtTheirLevels) {
  // With steps of 0.4 s the three notes start at 0, 0.4 and 0.8 s, and each is measured 0.2 s into
  // its step. The quiet voice still has to reach the normal level despite its gain of .01.
  const auto sound = Hear("effect a.mp3 step=.4\nquiet: A4\npure level=-6: . A5\nflute: . . A5");
  // The loudness of a sine in both channels is about its amplitude in dB.
  EXPECT_NEAR(20 * std::log10(Strength(sound, 0.2, 440)), -16, 1.5);
  // A level of -6 dB is a factor of 10^(-6/20), about 0.5.
  EXPECT_NEAR(Strength(sound, 0.6, 880) / Strength(sound, 0.2, 440), 0.5, 0.05);
  EXPECT_LT(Strength(sound, 0.6, 440), 0.002);
  // The semitones just below and above A5.
  for (const double semitone_off : {830.6, 932.3}) {
    EXPECT_GT(Strength(sound, 1, 880), 10 * Strength(sound, 1, semitone_off) + 0.01);
  }
  EXPECT_NEAR(sound.back(), 0, 0.001);
}

TEST_F(SoundTest, APatternFollowsTheChordsThroughItsBars) {
  // A bar lasts 0.5 s. Bar 2 is Dm, and bar 3 is split between F and A, one step each. The pattern
  // plays a, 5 in each bar: A4 and A5 over Dm, then A4 over F and E5 over A.
  const auto sound = Hear("music a.mp3 step=.25 bar=2\nchords: C Dm F,A\npure bars=2-3 from=A4: a 5");
  // C5 is the first note of the C chord from A4 up, which would sound here if the part did not
  // wait for bar 2.
  EXPECT_LT(Strength(sound, 0.1, 523.3), 0.002);
  const std::pair<double, double> notes[] = {{0.6, 440}, {0.85, 880}, {1.1, 440}, {1.35, 659.3}};
  for (const auto& [seconds, frequency] : notes)
    EXPECT_GT(Strength(sound, seconds, frequency), 0.05) << seconds;
}

TEST_F(SoundTest, ALoopKeepsItsExactLengthAndRingsOnOverItsBeginning) {
  // Four steps of 0.25 s make exactly one second. The note starts at 0.75 s, so most of its
  // ringing falls past the end and has to be mixed into the start.
  const auto sound = Hear("loop a.mp3 step=.25\nringing: . . . A4");
  ASSERT_EQ(sound.size(), kRate);
  EXPECT_GT(Strength(sound, 0, 440), Strength(sound, 0.9, 440) / 2);
  // Continues the line through the last two samples by one step. The first sample has to land
  // there, or the seam would click.
  const float expected = 2 * sound.back() - sound[sound.size() - 2];
  EXPECT_NEAR(sound.front(), expected, 0.01);
}

TEST_F(SoundTest, IsRedoneWhenItsVoiceChangesAndOtherwiseAlwaysTheSame) {
  const auto bytes = [&] {
    Hear("music a.mp3 step=.1\nchords: C\nflute from=C5: a b\npure: C4");
    return ReadFile(project.Path("heard/a.ogg"));
  };
  const auto first = bytes();
  // Without the cache the second run renders afresh instead of returning the stored file. The
  // third run keeps the cache and the score, so only the added voice file can change the result.
  std::filesystem::remove_all(project.Path("cache"));
  EXPECT_TRUE(bytes() == first);
  project.Write("sounds/more.voices", "pure noise");
  EXPECT_FALSE(bytes() == first);
}

TEST_F(SoundTest, RefusesBadScoresWithTheirPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {"effect a.ogg", ":1: error: a.ogg is silent"},
      {"effect a.ogg\npure: C4\nmute: C4", ":3: error: the part is silent"},
      {"effect a.ogg\npure: . .", ":2: error: the part is silent"},
      {"fanfare a.ogg\nspike: C7", ":1: error: a.ogg would clip"},
      {"pure: C4", ":1: error: a sound starts with its role"},
      {"effect a.ogg\nkazoo: C4", ":2: error: there is no voice \"kazoo\""},
      {"effect a.ogg\npure: H4", ":2: error: \"H4\" is not a note"},
      {"effect a.ogg\npure levle=-3: C4", ":2: error: there is no option \"levle\""},
      {"effect a.ogg\nflute shift=36: C8", ":2: error: key 144 is out of the voice's range"},
      {"effect a.ogg bar=2\npure: C4 - |\n  C4 |", ":2: error: bar 2 is not 2 steps"},
      {"music a.ogg\nchords: C\npure: a b c", ":3: error: the notes do not fill bars 1-1"},
      {"music a.ogg\nchords: C\npure bars=2: a", ":3: error: \"2\" is not a number from 1 to 1"},
  };
  for (const auto& [score, error] : cases) {
    project.Write("sounds/test.score", score);
    EXPECT_THAT(project.Build(), HasSubstr(std::string("content/sounds/test.score") + error));
  }
}

}  // namespace
}  // namespace purlwick
