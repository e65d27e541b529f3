/*
 * Turns a score into finished stereo sound at the loudness of its role. Parts are rendered dry,
 * brought to their levels by measured loudness, panned, and given a common reverb before
 * filtering. The tail is then folded into the start for a loop or trimmed otherwise, and this has
 * to precede the final loudness measurement because it changes the samples.
 */
#include "sound/mixdown.h"

#include <algorithm>
#include <numbers>

#include "sound/instruments.h"

namespace purlwick::pack {
namespace {

constexpr double kSilentLoudness = -80;
// Decoding a lossy file can overshoot the original's peaks by a little.
constexpr double kHighestPeak = -1.5;

Stereo MixParts(const Score& score) {
  Stereo mix;
  Samples room;
  for (const Part& part : score.parts) {
    const Samples dry = part.voice->program ? PlayFromBank(part) : PlayRecipe(part);
    const double loudness = Loudness({&dry}, score.role.loops);
    if (loudness < kSilentLoudness) throw ContentError(part.place, "the part is silent");
    // Levels are relative to the measured loudness, so a nearly silent part would get an enormous
    // gain; the check above prevents that.
    const double gain = GainOf(part.level - loudness);
    // Pan runs from -1 to 1, which gives angles from 0 to a quarter turn: -1 is all left, and 0
    // gives both sides about 0.707. The squares add up to 1, so panning keeps the power.
    const double angle = (part.pan + 1) * std::numbers::pi / 4;
    MixInto(mix[0], dry, gain * std::cos(angle));
    MixInto(mix[1], dry, gain * std::sin(angle));
    MixInto(room, dry, gain * part.voice->reverb);
  }
  const Stereo echoes = Reverberate(room, score.role.loops ? 1.7 : 0.9);
  for (const int side : {0, 1}) {
    MixInto(mix[side], echoes[side], 1);
    // Nothing that a small speaker cannot play, and nothing shrill.
    Filter rumble(40, 0.707);
    Filter hiss(9000, 0.707);
    for (float& sample : mix[side]) sample = static_cast<float>(hiss.Pass(rumble.Pass(sample).high).low);
  }
  return mix;
}

// What rings on past the end is heard over the beginning, as it would be if the players went round again.
void WrapTail(Stereo& mix, std::size_t length) {
  for (Samples& side : mix) {
    // With a length of 100, sample 230 is added to sample 30, so a tail longer than the loop wraps
    // more than once. The length must not be 0.
    for (std::size_t i = length; i < side.size(); ++i) side[i % length] += side[i];
    side.resize(length);
  }
}

void TrimTail(Stereo& mix) {
  const double faint = std::max(Peak(mix[0]), Peak(mix[1])) * GainOf(-42);
  // Both sides must be faint for a sample to go, which keeps them equally long. In a wholly silent
  // mix the limit is 0, nothing is below it, and nothing is cut.
  std::size_t length = mix[0].size();
  while (std::abs(mix[0][length - 1]) < faint && std::abs(mix[1][length - 1]) < faint) --length;
  length += SampleAt(0.02);
  const double fade = static_cast<double>(length) / 4;
  for (Samples& side : mix) {
    side.resize(length);
    for (std::size_t left = 0; static_cast<double>(left) < fade; ++left) {
      // The fade covers the last quarter and counts from the end: of 8000 samples, the last is
      // multiplied by 0 and the one 1000 before it by 0.5.
      side[length - 1 - left] *= static_cast<float>(static_cast<double>(left) / fade);
    }
  }
}

}  // namespace

Stereo MixDown(const Score& score) {
  if (score.parts.empty()) throw ContentError(score.place, score.name + " is silent");
  Stereo mix = MixParts(score);
  if (score.role.loops) {
    WrapTail(mix, SampleAt(score.length));
  } else {
    TrimTail(mix);
  }
  // One gain for both sides keeps the panning. Peaks are checked after it, and a sound that goes
  // too high is refused rather than limited.
  const double gain = GainOf(score.role.loudness - Loudness({&mix[0], &mix[1]}, score.role.loops));
  for (Samples& side : mix) {
    for (float& sample : side) sample = static_cast<float>(sample * gain);
    if (Peak(side) > GainOf(kHighestPeak)) {
      throw ContentError(score.place,
                         score.name + " would clip: it is too spiky to be made as loud as its role");
    }
  }
  return mix;
}

}  // namespace purlwick::pack
