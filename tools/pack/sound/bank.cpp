/*
 * Plays a part on a sampled instrument through FluidSynth. The notes become press and release
 * events sorted by sample position, and the synthesiser is stepped from one event to the next,
 * appending to a single mono buffer. Each part gets a synthesiser of its own, and the shared lock
 * is held just while one is set up or torn down, so parts can be rendered at the same time.
 */
#include <fluidsynth.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "sound/instruments.h"

namespace purlwick::pack {
namespace {

// In seconds. Rendering goes on this long after the last event, and whatever still sounds then is
// cut off.
constexpr double kLongestRelease = 4;

// FluidSynth shares its tables and loaded samples between synthesisers, and does not guard all of that.
std::mutex loading;

class Sampler {
 public:
  explicit Sampler(const Part& part) {
    const std::lock_guard lock(loading);
    settings_.reset(new_fluid_settings());
    // The settings must be in place before the synthesiser is created from them. Reverb and chorus
    // are off because the part has to come out dry; the mixdown adds its own room.
    fluid_settings_setnum(settings_.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings_.get(), "synth.gain", 1);
    for (const char* off : {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory"}) {
      fluid_settings_setint(settings_.get(), off, 0);
    }
    // The bank is compressed, and unpacking more than the one preset would take seconds.
    fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
    synth_.reset(new_fluid_synth(settings_.get()));
    const int font = fluid_synth_sfload(synth_.get(), PURLWICK_INSTRUMENT_BANK, 0);
    if (font == FLUID_FAILED ||
        fluid_synth_program_select(synth_.get(), 0, font, 0, *part.voice->program) == FLUID_FAILED) {
      throw ContentError(part.place, "the voice cannot be loaded from " PURLWICK_INSTRUMENT_BANK);
    }
  }
  ~Sampler() {
    const std::lock_guard lock(loading);
    // Done by hand while the lock is held; the member's own destructor would run after it is
    // released.
    synth_.reset();
  }

  // False when the instrument has no such note.
  bool Press(int key, int velocity) {
    // A key that no sample covers starts no voice, so the count does not rise.
    const int sounding = fluid_synth_get_active_voice_count(synth_.get());
    fluid_synth_noteon(synth_.get(), 0, key, velocity);
    return fluid_synth_get_active_voice_count(synth_.get()) > sounding;
  }
  void Release(int key) { fluid_synth_noteoff(synth_.get(), 0, key); }

  // The end is a position from the start of the part, not a length, and must not lie before what
  // is already rendered. With 100 samples there and an end of 250, 150 are rendered at offset 100.
  // The left side goes straight into the buffer and the right is added to it; the doubled level
  // does not matter, as the mixdown measures the result.
  void PlayUntil(std::size_t end, Samples& samples) {
    const std::size_t at = samples.size();
    Samples right(end - at);
    samples.resize(end);
    fluid_synth_write_float(synth_.get(), static_cast<int>(right.size()), samples.data() + at, 0, 1,
                            right.data(), 0, 1);
    MixInto(samples, right, 1, at);
  }

 private:
  std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings_{nullptr,
                                                                                delete_fluid_settings};
  std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth_{nullptr, delete_fluid_synth};
};

}  // namespace

Samples PlayFromBank(const Part& part) {
  struct Event {
    int key;
    int velocity;  // 0 lets the key go
  };
  // Events at the same sample keep the order of insertion, so with notes listed by start, a key is
  // let go before it is pressed again.
  std::multimap<std::size_t, Event> events;
  for (const Note& note : part.notes) {
    // A note held into the next of its key would let go of both.
    double end = note.start + note.length;
    for (const Note& other : part.notes) {
      if (other.keys == note.keys && other.start > note.start) end = std::min(end, other.start);
    }
    // The lower bound keeps a very soft note from becoming 0, which means release: 0.5 gives 63,
    // and 0.001 gives 1.
    const int velocity = std::clamp(static_cast<int>(note.velocity * 127), 1, 127);
    events.emplace(SampleAt(note.start), Event{note.keys[0], velocity});
    events.emplace(SampleAt(end), Event{note.keys[0], 0});
  }

  Sampler sampler(part);
  Samples samples;
  for (const auto& [at, event] : events) {
    // Renders up to the event before applying it, so that it takes effect at exactly that sample.
    sampler.PlayUntil(at, samples);
    if (event.velocity == 0) {
      sampler.Release(event.key);
    } else if (!sampler.Press(event.key, event.velocity)) {
      throw ContentError(part.place, "key " + std::to_string(event.key) + " is out of the voice's range");
    }
  }
  sampler.PlayUntil(samples.size() + SampleAt(kLongestRelease), samples);
  return samples;
}

std::string BankVersion() {
  // With the error code a missing bank does not throw here, so recipes can still be made without
  // one; PlayFromBank reports it when a part needs it.
  std::error_code missing;
  return fluid_version_str() + std::to_string(std::filesystem::file_size(PURLWICK_INSTRUMENT_BANK, missing));
}

}  // namespace purlwick::pack
