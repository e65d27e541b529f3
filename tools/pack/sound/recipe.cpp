/*
 * Renders a part whose voice is a recipe into one mono track. PlayRecipe plays each note once for
 * each layer, and PlayLayer computes that sound sample by sample from a gliding pitch, an
 * oscillator or filtered noise, and an envelope. One generator runs through the whole part, so the
 * noise differs between notes but not between runs.
 */
#include <algorithm>
#include <numbers>
#include <random>

#include "sound/instruments.h"

namespace purlwick::pack {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kHighestPartial = 12000;

double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Needs at least one key. With three keys, progress 0.25 lies halfway between the first two; at 1
// the upper index is capped at the last key.
double KeyAt(const Note& note, double progress) {
  const double along = progress * static_cast<double>(note.keys.size() - 1);
  const auto from = static_cast<std::size_t>(along);
  const std::size_t to = std::min(from + 1, note.keys.size() - 1);
  return std::lerp(note.keys[from], note.keys[to], Smooth(along - static_cast<double>(from)));
}

// Waves are summed from their harmonics, so that they cannot alias.
double Oscillate(Layer::Wave wave, double phase, double frequency) {
  const int harmonics = wave == Layer::Wave::Sine ? 1 : 24;
  const bool triangle = wave == Layer::Wave::Triangle;
  double sum = 0;
  for (int n = 1; n <= harmonics && n * frequency < kHighestPartial; n += triangle ? 2 : 1) {
    // Harmonics are at full strength up to 9000 Hz and fade out by 12000, so one that crosses the
    // limit during a slide does not click.
    const double room = Smooth(4 * (1 - n * frequency / kHighestPartial));
    // The triangle takes odd harmonics with alternating signs: 1, -1/9, 1/25.
    sum += room * std::sin(n * phase) / (triangle ? n * n * (2 - n % 4) : n);
  }
  return sum;
}

Samples PlayLayer(const Layer& layer, const Note& note, std::minstd_rand& random) {
  constexpr double kDecaysToSilence = 7;
  // A decaying layer ignores the note's length here: attack 0.003 and decay 0.2 last 1.403 s, by
  // when it is down to e^-7, about -61 dB.
  const double held = layer.decay > 0 ? layer.attack + kDecaysToSilence * layer.decay : note.length;
  Samples samples(SampleAt(held + layer.release));
  Filter filter(1000, layer.q);
  double phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = std::min(t / note.length, 1.0);
    const double wobble = std::sin(kTurn * layer.rate * t);
    const double key =
        KeyAt(note, progress) + layer.bend * std::exp(-t / layer.bend_time) + layer.vibrato * wobble;
    const double frequency = layer.ratio * 440 * std::exp2((key - 69) / 12);
    double value = 0;
    if (layer.wave == Layer::Wave::Noise) {
      filter.Tune(frequency);
      const double white = 2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
      // A narrow band holds less of the noise; this keeps it about as strong as a sine.
      value = filter.Pass(white).band * std::sqrt(layer.q * kSampleRate / (2 * frequency));
    } else {
      value = Oscillate(layer.wave, phase, frequency);
      // The phase is accumulated rather than computed from t, so a change of pitch does not make
      // the wave jump.
      phase += kTurn * frequency / kSampleRate;
      if (layer.vowel > 0) {
        // The power moves the widest opening forward to about 0.37 of the note.
        filter.Tune(layer.vowel * (0.4 + 0.6 * std::sin(std::numbers::pi * std::pow(progress, 0.7))));
        value = filter.Pass(value).low;
      }
    }
    double envelope = Smooth(t / layer.attack) * (1 - Smooth((t - held) / layer.release));
    if (layer.decay > 0) envelope *= std::exp(-std::max(t - layer.attack, 0.0) / layer.decay);
    samples[i] = static_cast<float>(value * envelope * (1 - layer.tremolo * (1 - wobble) / 2));
  }
  return samples;
}

}  // namespace

Samples PlayRecipe(const Part& part) {
  Samples samples;
  std::minstd_rand random;
  for (const Note& note : part.notes) {
    for (const Layer& layer : part.voice->layers) {
      // Squaring makes half the velocity a quarter of the amplitude, 12 dB less.
      const double gain = layer.gain * note.velocity * note.velocity;
      MixInto(samples, PlayLayer(layer, note, random), gain, SampleAt(note.start));
    }
  }
  return samples;
}

}  // namespace purlwick::pack
