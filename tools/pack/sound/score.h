// Voices and scores as the synthesiser takes them, and the reader of their text (docs/sound.md).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "source.h"

namespace purlwick::pack {

// One oscillator of a recipe. Times are in seconds and intervals in semitones.
struct Layer {
  enum class Wave { Sine, Triangle, Saw, Noise };

  Wave wave = Wave::Sine;
  double ratio = 1;  // of the note's frequency
  double gain = 1;
  double attack = 0.003;
  double decay = 0;  // to a third. With it the note rings out; without, it is held and then released
  double release = 0.04;
  double bend = 0;  // how far off its pitch the note starts
  double bend_time = 0.03;
  double vibrato = 0;
  double tremolo = 0;
  double rate = 6;   // of both, in Hz
  double q = 2;      // how narrow the band of a noise or a vowel is
  double vowel = 0;  // a resonance that opens to this many Hz in mid-note and closes again
};

// Either a preset of the instrument bank or a recipe.
struct Voice {
  std::optional<int> program;
  double reverb = 0.15;
  std::vector<Layer> layers;
  std::string text;
};
using Voices = std::map<std::string, Voice>;

struct Note {
  double start = 0;
  double length = 0;
  std::vector<int> keys;  // more than one for a slide
  double velocity = 0;
};

struct Part {
  Place place;
  const Voice* voice = nullptr;
  double level = 0;  // dB of loudness against the other parts, however loud the voice is by nature
  double pan = 0;
  std::vector<Note> notes;
};

// What a sound is for. All sounds of a role are made equally loud.
struct Role {
  std::string_view name;
  double loudness;  // LUFS
  bool loops;
};

struct Score {
  std::string name;
  Place place;
  Role role;
  double length = 0;
  std::vector<Part> parts;
  std::string text;  // all that it was read from, its voices included
};

// Both throw ContentError. The scores point into `voices`.
void ReadVoices(const SourceFile& file, Voices& voices);
std::vector<Score> ReadScores(const SourceFile& file, const Voices& voices);

}  // namespace purlwick::pack
