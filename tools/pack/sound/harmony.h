// The names of notes and chords. A key is a MIDI note number: C4, middle C, is 60.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace purlwick::pack {

// "C4", "F#5", "Bb2"
std::optional<int> KeyNamed(std::string_view name);

struct Chord {
  // "C", "Am7", "Bbmaj7"
  static std::optional<Chord> Named(std::string_view name);

  // The root (1), third (3), fifth (5) or octave (8) over the first root at or above `lowest`.
  int Degree(int degree, int lowest) const;
  // The chord's notes counted upward from `lowest`. Whatever the root, they stay in one register.
  int Tone(int index, int lowest) const;

  int root = 0;
  std::vector<int> intervals;
};

}  // namespace purlwick::pack
