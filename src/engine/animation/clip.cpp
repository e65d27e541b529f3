/*
 * Turns JSON definitions into immutable clips. ReadClips asks a ClipFileReader for each name, and
 * the reader runs a ClipBuilder per definition; a builder that meets `use` asks the reader for
 * that clip in turn, so clips are read depth first. The builder gathers tracks and cues and
 * stretches the length to cover them, then settles the waves, which depend on the final length.
 * Used clips are not flattened: their curves are referred to by timed passages.
 */
#include "engine/animation/clip.h"

#include <set>

#include "base/strings.h"

namespace purlwick {
namespace {

using authored::Read;
using authored::Within;
using authored::WithMember;

// `first` is where the channels begin: a Pair or Colour fills the properties that follow it in the
// enum, so "position" drives X and then Y.
struct Notation {
  std::string_view name;
  Property first;
  KeyValue kind;
};

constexpr Notation kNotations[] = {
    {"x", Property::X, KeyValue::Number},           {"y", Property::Y, KeyValue::Number},
    {"position", Property::X, KeyValue::Pair},      {"rotation", Property::Rotation, KeyValue::Number},
    {"scale", Property::ScaleX, KeyValue::Pair},    {"scaleX", Property::ScaleX, KeyValue::Number},
    {"scaleY", Property::ScaleY, KeyValue::Number}, {"width", Property::Width, KeyValue::Number},
    {"height", Property::Height, KeyValue::Number}, {"size", Property::Width, KeyValue::Pair},
    {"color", Property::Red, KeyValue::Colour},     {"alpha", Property::Alpha, KeyValue::Number},
    {"active", Property::Active, KeyValue::Switch}, {"sprite", Property::Sprite, KeyValue::Name},
    {"fill", Property::Fill, KeyValue::Number},     {"z", Property::Z, KeyValue::Number},
};

Notation NotationOf(std::string_view name) {
  if (name.starts_with('_')) return {name, Property::Material, KeyValue::Number};
  const auto found = std::ranges::find(kNotations, name, &Notation::name);
  if (found == std::end(kNotations)) throw JsonError("unknown property");
  return *found;
}

// The value that leaves a target as it is.
float NeutralOf(Property property) {
  // Relies on the enum order: ScaleX, ScaleY, Red, Green, Blue and Alpha multiply and so rest at
  // 1, while the others give 0.
  return property >= Property::ScaleX && property <= Property::Alpha ? 1.f : 0.f;
}

// " Icon? " becomes the path "Icon" with `optional` set; the bool counts as the one character to
// cut off.
ClipTarget ReadTarget(std::string_view text) {
  text = Trim(text);
  const bool optional = text.ends_with('?');
  return {std::string(text.substr(0, text.size() - optional)), optional};
}

// "Panel" and "Icon" give "Panel/Icon". If either path is empty the slash is left out, and one
// optional part makes the whole optional.
ClipTarget Below(const ClipTarget& root, const ClipTarget& target) {
  const char* separator = root.path.empty() || target.path.empty() ? "" : "/";
  return {root.path + separator + target.path, root.optional || target.optional};
}

// `optional` is not compared, so "Icon" and "Icon?" count as the same track.
auto Find(std::vector<ClipTrack>& tracks, const ClipTrack& like) {
  return std::ranges::find_if(tracks, [&](const ClipTrack& track) {
    return track.target.path == like.target.path && track.property == like.property &&
           track.uniform == like.uniform;
  });
}

// Reads the clips of one file, each after those it uses.
class ClipFileReader {
 public:
  ClipFileReader(const Json& definitions, ClipMap& clips, const SpriteLoader& loadSprite)
      : definitions_(definitions), clips_(clips), load_sprite_(loadSprite) {}

  // While a clip is being read its name still means the included clip, which it may therefore build on.
  std::shared_ptr<const Clip> Named(const std::string& name);
  const SpriteLoader& LoadSprite() const { return load_sprite_; }

 private:
  const Json& definitions_;
  ClipMap& clips_;
  const SpriteLoader& load_sprite_;
  // Names whose reading has begun. They are never removed, so each definition is read at most once
  // and a cycle is noticed.
  std::set<std::string> begun_;
};

class ClipBuilder {
 public:
  explicit ClipBuilder(ClipFileReader& file) : file_(file) {}

  // The order of reading matters. `ease` comes before the tracks that default to it, and `use`
  // before `tracks`, so that a clip's own track replaces a used one for the same property.
  Clip Build(const Json& json) {
    authored::AllowOnly(json, {"tracks", "length", "loop", "ease", "use", "events", "next", "keep", "layer"});
    Read(json, "loop", clip_.loop);
    Read(json, "keep", clip_.keep);
    Read(json, "layer", clip_.layer);
    Read(json, "next", clip_.next);
    WithMember(json, "ease", [this](const Json& ease) { ease_ = ReadEase(ease); });
    WithMember(json, "use", [this](const Json& uses) {
      for (const Json& use : authored::OneOrMany(uses)) AddUse(use);
    });
    WithMember(json, "tracks", [this](const Json& targets) {
      for (const JsonMember& target : targets.Members()) Within(target.name, [&] { AddTargets(target); });
    });
    WithMember(json, "events", [this](const Json& events) {
      for (const Json& event : events.Items()) AddEvent(event);
    });
    // Read last so that a written length overrides the one reached by keys, cues and uses. It may
    // be shorter, in which case the cues beyond it are dropped below.
    Read(json, "length", clip_.length);

    if (clip_.layer < 0 || clip_.length < 0) throw JsonError("length and layer cannot be negative");
    // Sampling a wave divides by this length.
    if (!waves_.empty() && clip_.length == 0) throw JsonError("a wave needs the clip to have a length");
    // The tracks already point to these same curves, so setting the length here reaches them too.
    for (const auto& curve : waves_) curve->wave.length = clip_.length;
    std::erase_if(clip_.cues, [this](const ClipCue& cue) { return cue.time > clip_.length; });
    return std::move(clip_);
  }

 private:
  void Reach(float time) { clip_.length = std::max(clip_.length, time); }

  void AddCue(ClipCue cue) {
    Reach(cue.time);
    // Inserting after equal times keeps simultaneous cues in the order they were added.
    const auto place = std::ranges::upper_bound(clip_.cues, cue.time, {}, &ClipCue::time);
    clip_.cues.insert(place, std::move(cue));
  }

  void AddEvent(const Json& event) {
    const int value = event.Size() > 2 ? event[2].AsInt() : 0;
    AddCue({event[0].AsFloat(), ClipCue::Kind::Event, event[1].AsString(), value, {}});
  }

  // The name may list several paths, as in "Left,Right?", and each gets all the properties.
  void AddTargets(const JsonMember& targets) {
    for (const std::string& path : Split(targets.name, ',')) {
      for (const JsonMember& property : targets.value.Members()) {
        Within(property.name, [&] {
          property.name == "play" ? AddPlays(ReadTarget(path), property.value)
                                  : AddProperty(ReadTarget(path), property);
        });
      }
    }
  }

  // A bare value acts at time 0, and a list holds [time, value] keys. A bool starts or stops
  // particles; a string names the clip to play.
  void AddPlays(const ClipTarget& target, const Json& keys) {
    const auto add = [&](float time, const Json& what) {
      using enum ClipCue::Kind;
      if (what.IsBool()) return AddCue({time, what.AsBool() ? StartParticles : StopParticles, "", 0, target});
      AddCue({time, PlayClip, what.AsString(), 0, target});
    };
    if (!keys.IsArray()) return add(0, keys);
    for (const Json& key : keys.Items()) add(key[0].AsFloat(), key[1]);
  }

  void AddProperty(const ClipTarget& target, const JsonMember& keys) {
    const Notation notation = NotationOf(keys.name);
    int channel = static_cast<int>(notation.first);
    // Each curve takes the next property: "scale" yields ScaleX and ScaleY. A colour that stays
    // opaque yields only three curves, so it leaves an Alpha track alone.
    for (Curve& read : ReadCurves(keys.value, notation.kind, ease_, NeutralOf(notation.first))) {
      const auto curve = std::make_shared<Curve>(std::move(read));
      curve->IsWave() ? waves_.push_back(curve) : Reach(curve->keys.back().time);
      // An empty loader means that the sprite keys stay names.
      if (notation.first == Property::Sprite && file_.LoadSprite()) LoadSprites(*curve);

      const std::string uniform = notation.first == Property::Material ? keys.name : "";
      const ClipTrack track{target, static_cast<Property>(channel++), uniform, curve};
      // An earlier track for the same property is replaced whole, not merged.
      const auto earlier = Find(clip_.tracks, track);
      (earlier == clip_.tracks.end() ? clip_.tracks.emplace_back() : *earlier) = track;
    }
  }

  void LoadSprites(const Curve& curve) {
    for (const Curve::Key& key : curve.keys) {
      // The key's value is a name id held as a float. Id 0 maps to no sprite and never reaches the
      // loader.
      const int id = static_cast<int>(key.value);
      clip_.sprites[id] = id == 0 ? nullptr : file_.LoadSprite()(NameOf(id));
    }
  }

  // A use is a clip's name or an object with timing. With `at` 0.5 and `stagger` 0.1, three roots
  // in `on` start at 0.5, 0.6 and 0.7.
  void AddUse(const Json& use) {
    const std::shared_ptr<const Clip> used = file_.Named((use.IsString() ? use : use["clip"]).AsString());
    Curve::Passage passage{.source = nullptr, .length = used->length, .loop = used->loop};
    float stagger = 0;
    if (!use.IsString()) {
      authored::AllowOnly(use, {"clip", "on", "at", "stagger", "speed", "strength", "reverse"});
      Read(use, "at", passage.start);
      Read(use, "stagger", stagger);
      Read(use, "speed", passage.speed);
      Read(use, "strength", passage.strength);
      Read(use, "reverse", passage.reverse);
      // Durations and cue times are divided by the speed.
      if (passage.speed <= 0) throw JsonError("speed must be above 0");
    }
    if (!use.Find("on")) AddPassages(*used, {}, passage);
    for (const Json& root : authored::OneOrMany(use["on"])) {
      AddPassages(*used, ReadTarget(root.AsString()), passage);
      passage.start += stagger;
    }
  }

  void AddPassages(const Clip& used, const ClipTarget& root, const Curve::Passage& timing) {
    // A clip of length 2 at speed 4 that starts at 1 ends at 1.5. A looping clip counts for one
    // pass here, though its passage goes on repeating.
    Reach(timing.start + used.length / timing.speed);
    clip_.sprites.insert(used.sprites.begin(), used.sprites.end());
    for (ClipTrack track : used.tracks) {
      Curve::Passage passage = timing;
      passage.source = track.curve;
      passage.neutral = NeutralOf(track.property);
      // Blending towards neutral would turn a sprite id or a switch into a value that means
      // nothing.
      if (IsDiscrete(track.property)) passage.strength = 1;
      track.target = Below(root, track.target);

      const auto earlier = Find(clip_.tracks, track);
      // Curves are shared as const, so the earlier one is copied and extended. At this stage it
      // holds only passages, since the clip's own keys are read later.
      Curve curve = earlier == clip_.tracks.end() ? Curve{} : *earlier->curve;
      // SamplePassages needs them in order of start; among equal starts the one added last wins.
      curve.passages.insert(
          std::ranges::upper_bound(curve.passages, passage.start, {}, &Curve::Passage::start), passage);
      track.curve = std::make_shared<Curve>(std::move(curve));
      (earlier == clip_.tracks.end() ? clip_.tracks.emplace_back() : *earlier) = std::move(track);
    }
    // An entrance played backwards is an exit, and must not announce the entrance again.
    if (timing.reverse) return;
    for (ClipCue cue : used.cues) {
      // A cue at 1 in a clip used from 0.5 at speed 2 falls at 1.
      cue.time = timing.start + cue.time / timing.speed;
      cue.target = Below(root, cue.target);
      AddCue(std::move(cue));
    }
  }

  ClipFileReader& file_;
  Clip clip_;
  Ease ease_ = Ease::InOutSine;
  std::vector<std::shared_ptr<Curve>> waves_;
};

// Reads a definition on first request and afterwards answers from `clips_`. A clip that asks for
// its own name, directly or through others, gets the included clip of that name, or an error if
// there is none.
std::shared_ptr<const Clip> ClipFileReader::Named(const std::string& name) {
  const Json* definition = definitions_.Find(name);
  if (definition && begun_.insert(name).second) {
    // The right side is evaluated before `clips_[name]`, so while the clip is being read the map
    // holds the included clip or no entry, not a null one.
    clips_[name] = Within(name, [&] {
      if (definition->IsString()) return Named(definition->AsString());
      return std::make_shared<const Clip>(ClipBuilder(*this).Build(*definition));
    });
  }
  const auto clip = clips_.find(name);
  if (clip != clips_.end()) return clip->second;
  throw JsonError(definition ? "clip \"" + name + "\" uses itself" : "there is no clip \"" + name + "\"");
}

}  // namespace

// With a length of 2, 5 seconds of playing give 1 when looping and 2 when not. A zero length
// always gives 0 for time played forwards.
float Clip::TimeAt(double played, bool looping) const {
  return static_cast<float>(looping && length > 0 ? std::fmod(played, length)
                                                  : std::min<double>(played, length));
}

void ReadClips(const Json& json, ClipMap& clips, const SpriteLoader& loadSprite) {
  ClipFileReader reader(json, clips, loadSprite);
  for (const JsonMember& definition : json.Members()) reader.Named(definition.name);
  // Checked once all definitions are read, as `next` may name a later clip. Named adds nothing to
  // the map by then, so iterating over it is sound.
  for (const auto& [name, clip] : clips) {
    if (!clip->next.empty()) Within(name, [&] { reader.Named(clip->next); });
  }
}

}  // namespace purlwick
