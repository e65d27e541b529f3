// A clip: curves for the properties of named targets, and cues at moments. Animators and timelines aim
// clips at nodes, skeletons at bones. Clips are immutable once read and shared between the files that
// include them. The notation is in docs/engine/animation.md.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/authored.h"
#include "engine/animation/curve.h"

namespace purlwick {

// The first twelve are those a bone has. Properties written as pairs or colours are neighbours.
// clang-format off
enum class Property : std::uint8_t {
  X, Y, Rotation, ScaleX, ScaleY, Red, Green, Blue, Alpha, Active, Sprite, Z,
  Width, Height, Fill, Material,
};
// clang-format on
inline constexpr int kBoneProperties = 12;

// Whether the property jumps from value to value instead of blending.
constexpr bool IsDiscrete(Property property) {
  return property == Property::Active || property == Property::Sprite || property == Property::Z;
}

struct ClipTarget {
  std::string path;
  bool optional = false;
};

struct ClipTrack {
  ClipTarget target;
  Property property = Property::X;
  std::string uniform;  // for Property::Material
  std::shared_ptr<const Curve> curve;
};

struct ClipCue {
  enum class Kind { Event, PlayClip, StartParticles, StopParticles };

  float time = 0;
  Kind kind = Kind::Event;
  std::string name;
  int value = 0;
  ClipTarget target;
};

struct Clip {
  // The time within the clip after playing for `played` seconds.
  float TimeAt(double played, bool looping) const;

  // Visits the cues met after `from` seconds of playing and up to `to`, until `visit` answers false.
  // A negative `from` takes in those at the very start.
  void ForEachCue(double from, double to, bool looping, auto&& visit) const {
    if (cues.empty()) return;
    const bool repeats = looping && length > 0;
    const auto lastPass = repeats ? static_cast<long>(to / length) : 0;
    for (long pass = repeats && from > 0 ? static_cast<long>(from / length) : 0; pass <= lastPass; ++pass) {
      for (const ClipCue& cue : cues) {
        const double at = static_cast<double>(pass) * length + cue.time;
        if (at > from && at <= to && !visit(cue)) return;
      }
    }
  }

  // Whether a cue of it raises an event, which code may be waiting for.
  bool RaisesEvents() const {
    return std::ranges::any_of(cues, [](const ClipCue& cue) { return cue.kind == ClipCue::Kind::Event; });
  }

  float length = 0;
  bool loop = false;
  bool keep = false;
  int layer = 0;
  std::string next;
  std::vector<ClipTrack> tracks;
  std::vector<ClipCue> cues;  // in order of time
  // What the sprite keys of a clip for nodes name, by NameId.
  std::map<int, std::shared_ptr<Sprite>> sprites;
};

using ClipMap = std::map<std::string, std::shared_ptr<const Clip>, std::less<>>;

// Reads an object of named clips over `clips`, which holds the included ones. Sprite keys are addresses
// when there is a loader, and otherwise left as names. Throws JsonError.
void ReadClips(const Json& json, ClipMap& clips, const SpriteLoader& loadSprite);

}  // namespace purlwick
