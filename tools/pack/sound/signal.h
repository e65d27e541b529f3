// Samples, and what is measured on them or done to them.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace purlwick::pack {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;
using Stereo = std::array<Samples, 2>;

inline std::size_t SampleAt(double seconds) { return std::lround(seconds * kSampleRate); }
inline double GainOf(double decibels) { return std::pow(10, decibels / 20); }

// A state-variable filter, which stays stable while its frequency moves.
class Filter {
 public:
  struct Bands {
    double low, band, high;
  };

  Filter(double frequency, double q) : damping_(1 / q) { Tune(frequency); }
  void Tune(double frequency);
  Bands Pass(double sample);

 private:
  double damping_;
  double slope_ = 0;
  double band_ = 0;
  double low_ = 0;
};

// Adds `source` to `target` from sample `at` on, lengthening it as needed.
void MixInto(Samples& target, const Samples& source, double gain, std::size_t at = 0);

// The echoes of a small warm room, without the sound itself.
Stereo Reverberate(const Samples& dry, double seconds);

// Loudness in LUFS, weighted for the ear as broadcasters do. `sustained` gives the mean over the time
// that something sounds; otherwise it is that of the loudest moment, which is how a short sound is heard.
double Loudness(const std::vector<const Samples*>& channels, bool sustained);

float Peak(const Samples& samples);

}  // namespace purlwick::pack
