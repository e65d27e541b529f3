#include "sound/harmony.h"

#include <algorithm>
#include <map>
#include <span>

namespace purlwick::pack {
namespace {

constexpr int kOctave = 12;

int WithinOctave(int semitones) { return (semitones % kOctave + kOctave) % kOctave; }

// Takes a letter and its sharp or flat off the front, and gives the semitones above C.
std::optional<int> TakePitch(std::string_view& name) {
  constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return {};
  const int letter = kLetters[name[0] - 'A'];
  name.remove_prefix(1);
  const int accidental = name.starts_with('#') - name.starts_with('b');
  if (accidental != 0) name.remove_prefix(1);
  return letter + accidental;
}

}  // namespace

std::optional<int> KeyNamed(std::string_view name) {
  const auto pitch = TakePitch(name);
  if (!pitch || name.size() != 1 || name[0] < '0' || name[0] > '8') return {};
  return *pitch + kOctave * (name[0] - '0' + 1);
}

std::optional<Chord> Chord::Named(std::string_view name) {
  static const std::map<std::string_view, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},       {"sus", {0, 5, 7}},      {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},    {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},   {"maj7", {0, 4, 7, 11}},
      {"7sus", {0, 5, 7, 10}}, {"add9", {0, 4, 7, 2}}, {"m7b5", {0, 3, 6, 10}},
  };
  const auto root = TakePitch(name);
  const auto quality = kQualities.find(name);
  if (!root || quality == kQualities.end()) return {};
  return Chord{*root, quality->second};
}

int Chord::Degree(int degree, int lowest) const {
  return lowest + WithinOctave(root - lowest) + (degree == 8 ? kOctave : intervals[degree / 2]);
}

int Chord::Tone(int index, int lowest) const {
  // In close position a root would rub against its major seventh, so it is left to the bass.
  const std::span tones = std::span(intervals).subspan(intervals.back() == kOctave - 1 ? 1 : 0);
  for (int key = lowest;; ++key) {
    if (std::ranges::count(tones, WithinOctave(key - root)) > 0 && index-- == 0) return key;
  }
}

}  // namespace purlwick::pack
