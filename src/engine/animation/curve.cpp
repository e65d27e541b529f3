/*
 * Parses animated values and samples them over time. ReadCurves makes one curve per channel, from
 * a single value, a list of keys or a wave; Curve::Sample reads whichever form is present, and
 * passages lead on to the curves of other clips. Sprite names travel through the same float keys
 * as ids from one table shared by the whole program.
 */
#include "engine/animation/curve.h"

#include <deque>
#include <unordered_map>

#include "engine/animation/authored.h"

namespace purlwick {
namespace {

// Needs at least one key, in order of time. Before the first and after the last key the value
// holds. With a linear ease, keys of 10 at 0 and 20 at 2 give 12.5 at 0.5.
float SampleKeys(const std::vector<Curve::Key>& keys, float time) {
  const Curve::Key* key = keys.data();
  const Curve::Key* last = key + keys.size() - 1;
  // Past this test a later key exists, so stepping on cannot run off the end and the division
  // below is never by zero. Of keys at the same time, the last wins.
  if (time >= last->time) return last->value;
  if (time < key->time) return key->value;
  while (key[1].time <= time) ++key;
  const Curve::Key& next = key[1];
  if (next.value == key->value) return next.value;
  return LerpUnclamped(key->value, next.value,
                       EaseValue(next.ease, (time - key->time) / (next.time - key->time)));
}

// The passage that started last is shown alone, without mixing. Before the first start, that
// passage holds its opening value.
float SamplePassages(const std::vector<Curve::Passage>& passages, float time) {
  size_t current = 0;
  while (current + 1 < passages.size() && passages[current + 1].start <= time) ++current;
  const Curve::Passage& passage = passages[current];
  // At time 2, a passage from 1 at speed 2 is 2 into its source; reversed with a length of 3, it
  // samples at 1.
  float within = std::max(time - passage.start, 0.f) * passage.speed;
  within =
      passage.loop && passage.length > 0 ? Repeat(within, passage.length) : std::min(within, passage.length);
  const float value = passage.source->Sample(passage.reverse ? passage.length - within : within);
  // At strength 0.5, a scale of 1.2 around a neutral 1 becomes 1.1.
  return passage.strength == 1 ? value : LerpUnclamped(passage.neutral, value, passage.strength);
}

size_t ChannelCount(KeyValue kind) { return kind == KeyValue::Colour ? 4 : kind == KeyValue::Pair ? 2 : 1; }

std::array<float, 4> ReadValue(std::span<const Json> values, KeyValue kind) {
  // A pair key may be flat, as in [time, x, y]; otherwise its one value goes through Pair.
  if (kind == KeyValue::Pair && values.size() == 2) return {values[0].AsFloat(), values[1].AsFloat()};
  if (values.size() != 1) throw JsonError("a key is [time, value] or [time, value, ease]");
  const Json& value = values[0];
  switch (kind) {
    case KeyValue::Number: return {value.AsFloat()};
    case KeyValue::Switch: return {value.AsBool() ? 1.f : 0.f};
    // A float holds whole numbers exactly up to 2^24, so ids below that survive the trip.
    case KeyValue::Name: return {static_cast<float>(NameId(value.AsString()))};
    case KeyValue::Pair: {
      const Vec2 pair = authored::Pair(value);
      return {pair.x, pair.y};
    }
    case KeyValue::Colour: {
      const Color colour = authored::Colour(value);
      return {colour.r, colour.g, colour.b, colour.a};
    }
  }
  return {};
}

void AddKey(std::vector<Curve>& curves, float time, std::span<const Json> values, KeyValue kind, Ease ease) {
  // A lone string is the value itself, as in a sprite key; only a string after a value is an ease.
  if (values.size() > 1 && values.back().IsString()) {
    ease = ReadEase(values.back());
    values = values.first(values.size() - 1);
  }
  if (kind == KeyValue::Switch || kind == KeyValue::Name) ease = Ease::Step;
  // All the channels get the same times, so the first speaks for them. Equal times are allowed,
  // negative ones are not.
  if (time < (curves[0].keys.empty() ? 0 : curves[0].keys.back().time)) {
    throw JsonError("keys must be in order of time");
  }
  const std::array<float, 4> value = ReadValue(values, kind);
  for (size_t i = 0; i < curves.size(); ++i) curves[i].keys.push_back({time, value[i], ease});
}

// Leaves wave.length to ClipBuilder, which knows it only at the end. Without `about` the wave
// swings around neutral, so a scale wave of 0.1 runs from 0.9 to 1.1.
void ReadWave(const Json& json, KeyValue kind, float neutral, std::vector<Curve>& curves) {
  if (kind != KeyValue::Number && kind != KeyValue::Pair) throw JsonError("only numbers can wave");
  authored::AllowOnly(json, {"wave", "cycles", "phase", "about"});
  const Vec2 amplitude = authored::Pair(json["wave"]);
  Vec2 centre{neutral, neutral}, cycles{1, 1}, phase;
  authored::Read(json, "about", centre);
  authored::Read(json, "cycles", cycles);
  authored::Read(json, "phase", phase);
  for (int axis = 0; Curve & curve : curves) {
    curve.wave = {centre[axis], amplitude[axis], cycles[axis], phase[axis]};
    ++axis;
  }
}

struct Names {
  // The map's keys are views into these strings. A deque does not move them as it grows; a vector
  // could, and would leave the views dangling.
  std::deque<std::string> byId{""};
  std::unordered_map<std::string_view, int> ids{{"", 0}};
};

Names& TheNames() {
  static Names names;
  return names;
}

}  // namespace

float Curve::Sample(float time) const {
  if (!keys.empty()) return SampleKeys(keys, time);
  if (!passages.empty()) return SamplePassages(passages, time);
  // One cycle over a length of 2 with no phase reaches centre plus amplitude at 0.5.
  return wave.centre + wave.amplitude * std::sin(2 * kPi * (wave.cycles * time / wave.length + wave.phase));
}

std::vector<Curve> ReadCurves(const Json& json, KeyValue kind, Ease ease, float neutral) {
  std::vector<Curve> curves(ChannelCount(kind));
  if (json.IsObject()) {
    ReadWave(json, kind, neutral, curves);
  } else if (!json[0].IsArray()) {
    AddKey(curves, 0, {&json, 1}, kind, ease);
  } else {
    for (size_t i = 0; i < json.Size(); ++i) {
      authored::Within("[" + std::to_string(i) + "]", [&] {
        const float time = json[i][0].AsFloat();
        AddKey(curves, time, std::span(json[i].Items()).subspan(1), kind, ease);
      });
    }
  }
  const auto opaque = [](const Curve::Key& key) { return key.value == 1; };
  // Without its alpha curve, an opaque colour does not override a separate fade.
  if (kind == KeyValue::Colour && std::ranges::all_of(curves.back().keys, opaque)) curves.pop_back();
  return curves;
}

Ease ReadEase(const Json& json) {
  const std::optional<Ease> ease = ParseEase(json.AsString());
  if (!ease) throw JsonError("\"" + json.AsString() + "\" is no ease");
  return *ease;
}

// The same name gets the same id for as long as the program runs, so clips from different files
// can share keys.
int NameId(std::string_view name) {
  Names& names = TheNames();
  if (const auto known = names.ids.find(name); known != names.ids.end()) return known->second;
  const int id = static_cast<int>(names.byId.size());
  names.ids.emplace(names.byId.emplace_back(name), id);
  return id;
}

// `id` must come from NameId, as the index is not checked.
const std::string& NameOf(int id) { return TheNames().byId[id]; }

}  // namespace purlwick
