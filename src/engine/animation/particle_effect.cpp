/*
 * Builds the emitters of a particle effect from JSON. Decode passes ReadEmitter either the whole
 * file or, for each entry of "emitters", the file's other members with the entry's own laid over
 * them. ReadEmitter begins with the defaults in Emitter, replaces what the JSON gives, and ends
 * with the checks and adjustments that ParticlePlayer depends on when it picks sprites, divides by
 * life or samples the fade.
 */
#include "engine/animation/particle_effect.h"

namespace purlwick {
namespace {

using authored::OneOrMany;
using authored::WithMember;

// The present ends go in as the default. Nothing sorts the two, so code that needs the smaller or
// larger end has to look at both.
void ReadRange(const Json& json, std::string_view name, Emitter::Range& range) {
  Vec2 ends{range.least, range.most};
  authored::Read(json, name, ends);
  range = {ends.x, ends.y};
}

void ReadOverLife(const Json& over, Emitter& emitter) {
  authored::AllowOnly(over, {"size", "alpha", "color"});
  const auto read = [&](std::string_view name, KeyValue kind, std::vector<Curve>& curves) {
    WithMember(over, name, [&](const Json& keys) { curves = ReadCurves(keys, kind, Ease::InOutSine, 1); });
    // These curves are sampled by progress from 0 to 1, so a wave's whole clip is 1 long, whatever
    // the particle's life in seconds.
    for (Curve& curve : curves) curve.wave.length = 1;
  };
  read("size", KeyValue::Pair, emitter.sizeOverLife);
  read("alpha", KeyValue::Number, emitter.alphaOverLife);
  read("color", KeyValue::Colour, emitter.colorOverLife);
}

Emitter ReadEmitter(const Json& json, const SpriteLoader& loadSprite) {
  using authored::Read;
  // A new member has to be added to this list as well as read below.
  authored::AllowOnly(
      json, {"sprite",   "duration", "delay", "loop",  "prewarm",  "rate",    "burst",   "life", "position",
             "radius",   "box",      "angle", "even",  "speed",    "drag",    "gravity", "sway", "size",
             "rotation", "spin",     "align", "color", "additive", "flutter", "world",   "over", "ppu"});
  Emitter emitter;
  Read(json, "duration", emitter.duration);
  Read(json, "delay", emitter.delay);
  Read(json, "rate", emitter.rate);
  Read(json, "drag", emitter.drag);
  Read(json, "ppu", emitter.pixelsPerUnit);
  Read(json, "position", emitter.position);
  Read(json, "box", emitter.box);
  Read(json, "sway", emitter.sway);
  Read(json, "loop", emitter.loop);
  Read(json, "prewarm", emitter.prewarm);
  Read(json, "even", emitter.even);
  Read(json, "align", emitter.align);
  Read(json, "additive", emitter.additive);
  Read(json, "world", emitter.world);
  ReadRange(json, "life", emitter.life);
  ReadRange(json, "angle", emitter.angle);
  ReadRange(json, "radius", emitter.radius);
  ReadRange(json, "speed", emitter.speed);
  ReadRange(json, "size", emitter.size);
  ReadRange(json, "rotation", emitter.rotation);
  ReadRange(json, "spin", emitter.spin);
  ReadRange(json, "flutter", emitter.flutter);

  WithMember(json, "sprite", [&](const Json& addresses) {
    for (const Json& address : OneOrMany(addresses))
      emitter.sprites.push_back(loadSprite(address.AsString()));
  });
  WithMember(json, "color", [&](const Json& colors) {
    // Given colours replace the default one instead of joining it. An empty list therefore leaves
    // none, which the check below rejects.
    emitter.colors.clear();
    for (const Json& color : OneOrMany(colors)) emitter.colors.push_back(authored::Colour(color));
  });
  WithMember(json, "gravity", [&](const Json& gravity) {
    // A plain number pulls downwards: 9 becomes {0, -9}. A pair is taken as it stands.
    emitter.acceleration = gravity.IsNumber() ? Vec2{0, -gravity.AsFloat()} : authored::Pair(gravity);
  });
  WithMember(json, "burst", [&](const Json& bursts) {
    // A plain number is one burst at time 0; otherwise each item is a time and a count, so [[0.5,
    // 10]] releases ten particles after half a second.
    if (bursts.IsNumber()) return emitter.bursts.push_back({0, bursts.AsInt()});
    for (const Json& burst : bursts.Items()) emitter.bursts.push_back({burst[0].AsFloat(), burst[1].AsInt()});
  });
  WithMember(json, "over", [&](const Json& over) { ReadOverLife(over, emitter); });
  // The default fade takes the last third of life: a particle that lives 3 seconds fades during
  // the third. ColorAt reads the first alpha curve without asking, so there must be one.
  if (emitter.alphaOverLife.empty()) emitter.alphaOverLife.emplace_back().keys = {{2.f / 3, 1}, {1, 0}};

  if (emitter.sprites.empty() || emitter.colors.empty())
    throw JsonError("an emitter needs a sprite and a colour");
  if (emitter.rate <= 0 && emitter.bursts.empty()) throw JsonError("an emitter needs a rate or a burst");
  // The player divides by all of these, and a life may be picked anywhere between its two ends.
  if (std::min({emitter.duration, emitter.life.least, emitter.life.most, emitter.pixelsPerUnit}) <= 0) {
    throw JsonError("duration, life and ppu must be above 0");
  }
  // A stream must not end, or loop, before its last burst: a duration of 1 with a burst at 2.5
  // becomes 2.5.
  for (const Emitter::Burst& burst : emitter.bursts)
    emitter.duration = std::max(emitter.duration, burst.time);
  return emitter;
}

}  // namespace

std::shared_ptr<ParticleEffect> ParticleEffect::Decode(const AssetData& data) {
  const Json file = data.Document();
  const SpriteLoader loadSprite = authored::SpritesOf(data);
  auto effect = std::make_shared<ParticleEffect>();
  if (!file.Find("emitters")) {
    effect->emitters.push_back(ReadEmitter(file, loadSprite));
    return effect;
  }
  for (const Json& own : file["emitters"].Items()) {
    // Each entry starts from a fresh copy, so nothing leaks from one emitter to the next.
    // "emitters" has to go because ReadEmitter does not list it as allowed.
    Json json = file;
    json.Erase("emitters");
    authored::Within("emitters[" + std::to_string(effect->emitters.size()) + "]", [&] {
      for (const JsonMember& member : own.Members()) json.Set(member.name, member.value);
      effect->emitters.push_back(ReadEmitter(json, loadSprite));
    });
  }
  return effect;
}

}  // namespace purlwick
