/*
 * Filters, mixes, reverberates and measures buffers of samples. A Filter carries state from one
 * Pass to the next, so each signal needs its own and must go through it in order. Reverberate uses
 * one to cut the bass ahead of its delay lines, and Loudness uses two for each channel to weight
 * the sound before summing its energy in blocks.
 */
#include "sound/signal.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace purlwick::pack {
namespace {

// A ring whose write position is also its oldest sample. Oldest must be read before Push
// overwrites it, and the length must be at least 1.
class DelayLine {
 public:
  explicit DelayLine(std::size_t length) : samples_(length) {}

  float Oldest() const { return samples_[at_]; }
  void Push(float sample) {
    // Values that die away for ever become denormal, and those are very slow.
    samples_[at_] = std::abs(sample) < 1e-15f ? 0 : sample;
    if (++at_ == samples_.size()) at_ = 0;
  }

 private:
  Samples samples_;
  std::size_t at_ = 0;
};

// The energy of each 25 ms, after a filter that favours the treble and discounts the deep bass.
std::vector<double> WeightedEnergies(const std::vector<const Samples*>& channels, std::size_t block) {
  // The extra block takes the incomplete end and keeps the list from being empty. The first
  // channel sets the size, so no other may be longer.
  std::vector<double> energies(channels.front()->size() / block + 1);
  for (const Samples* channel : channels) {
    Filter shelf(1682, 0.707);
    Filter rumble(38, 0.5);
    for (std::size_t i = 0; i < channel->size(); ++i) {
      const auto [low, band, high] = shelf.Pass((*channel)[i]);
      const double weighted = rumble.Pass(low + 1.259 * band + 1.585 * high).high;
      // Channels are added, not averaged, so the same sound in two channels measures 3 dB more
      // than in one.
      energies[i / block] += weighted * weighted;
    }
  }
  return energies;
}

}  // namespace

void Filter::Tune(double frequency) {
  // The cap keeps the tangent away from its pole at half the sample rate. The state is left alone,
  // so a filter can be retuned between samples.
  slope_ = std::tan(std::numbers::pi * std::min(frequency / kSampleRate, 0.45));
}

Filter::Bands Filter::Pass(double sample) {
  constexpr double kAgainstDenormals = 1e-20;
  const double high =
      (sample + kAgainstDenormals - (damping_ + slope_) * band_ - low_) / (1 + slope_ * (damping_ + slope_));
  const double band = slope_ * high + band_;
  const double low = slope_ * band + low_;
  band_ = band + slope_ * high;
  low_ = low + slope_ * band;
  // Scaled by the damping, the band adds up with low and high to the input, which is why weighting
  // the three makes a shelf.
  return {low, band * damping_, high};
}

void MixInto(Samples& target, const Samples& source, double gain, std::size_t at) {
  target.resize(std::max(target.size(), at + source.size()));
  for (std::size_t i = 0; i < source.size(); ++i) target[at + i] += static_cast<float>(source[i] * gain);
}

// Two all-pass stages smear the sound, and eight delay lines that feed one another sustain it.
Stereo Reverberate(const Samples& dry, double seconds) {
  constexpr std::size_t kLengths[] = {887, 1061, 1259, 1453, 1693, 1931, 2203, 2503};
  constexpr std::size_t kLines = std::size(kLengths);
  std::vector<DelayLine> lines(std::begin(kLengths), std::end(kLengths));
  std::array<float, kLines> feedback{};
  std::array<float, kLines> echoes{};
  for (std::size_t n = 0; n < kLines; ++n) {
    // Each line loses 60 dB in the given time, which must be above zero, so long and short lines
    // die away together. For 887 samples and 1 s that is -1.2 dB a round, a gain of 0.87.
    feedback[n] = static_cast<float>(GainOf(-60.0 * kLengths[n] / kSampleRate / seconds));
  }
  DelayLine diffusers[] = {DelayLine(223), DelayLine(557)};
  Filter mud(220, 0.707);

  Stereo wet;
  for (Samples& side : wet) side.resize(dry.size() + SampleAt(seconds));
  for (std::size_t i = 0; i < wet[0].size(); ++i) {
    auto input = static_cast<float>(mud.Pass(i < dry.size() ? dry[i] : 0).high);
    for (DelayLine& diffuser : diffusers) {
      const float stored = input + 0.6f * diffuser.Oldest();
      input = diffuser.Oldest() - 0.6f * stored;
      diffuser.Push(stored);
    }
    for (std::size_t n = 0; n < kLines; ++n)
      echoes[n] += 0.6f * (lines[n].Oldest() * feedback[n] - echoes[n]);
    // Taking a quarter of the sum from each of the eight echoes mixes them without adding energy,
    // so the reverberation cannot build up by itself.
    const float shared = std::accumulate(echoes.begin(), echoes.end(), 0.0f) * 2 / kLines;
    for (std::size_t n = 0; n < kLines; ++n) {
      lines[n].Push((n < kLines / 2 ? input : -input) + echoes[(n + 1) % kLines] - shared);
      wet[n % 2][i] += 0.35f * echoes[n];
    }
  }
  return wet;
}

double Loudness(const std::vector<const Samples*>& channels, bool sustained) {
  const std::size_t block = SampleAt(0.025);
  // The windows are 400 ms or 100 ms long and start a block apart.
  const std::size_t window = sustained ? 16 : 4;
  const std::vector<double> energies = WeightedEnergies(channels, block);
  std::vector<double> powers;
  for (std::size_t i = 0; i < energies.size(); ++i) {
    const auto end = energies.begin() + static_cast<std::ptrdiff_t>(std::min(i + window, energies.size()));
    const double energy = std::accumulate(energies.begin() + static_cast<std::ptrdiff_t>(i), end, 0.0);
    // Dividing by the full window even near the end counts the missing blocks as silence, so a
    // very short sound measures quieter.
    powers.push_back(energy / static_cast<double>(window * block));
  }
  double power = std::ranges::max(powers);
  if (sustained) {
    // Drops windows more than 20 dB below the loudest, so that pauses do not pull the mean down.
    // The loudest itself stays, so the list is not empty.
    std::erase_if(powers, [&](double other) { return other < power / 100; });
    power = std::accumulate(powers.begin(), powers.end(), 0.0) / static_cast<double>(powers.size());
  }
  return 10 * std::log10(power) - 0.691;
}

float Peak(const Samples& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

}  // namespace purlwick::pack
