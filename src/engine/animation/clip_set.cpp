/*
 * Loads the two asset files made of clips. Both begin with the clips of their includes and let
 * ReadClips add their own on top, so own definitions can use or replace included ones. ClipSet
 * then resolves defaults and transitions against the finished map, while Timeline treats its whole
 * file as one clip.
 */
#include "engine/animation/clip_set.h"

namespace purlwick {
namespace {

using authored::OneOrMany;
using authored::WithMember;

ClipMap IncludedClips(const Json& file, const AssetData& data) {
  ClipMap clips;
  for (const Json& address : OneOrMany(file["include"])) {
    const std::shared_ptr<ClipSet> included = data.Load<ClipSet>(address.AsString());
    // The last include wins when names clash. Only the pointer is copied; the clip is shared.
    for (const auto& [name, clip] : included->clips) clips[name] = clip;
  }
  return clips;
}

// Needs the set's clips to be complete, so Decode reads defaults and transitions after them.
std::string KnownName(const ClipSet& set, const Json& name) {
  if (!set.Find(name.AsString())) throw JsonError("there is no clip \"" + name.AsString() + "\"");
  return name.AsString();
}

ClipSet::Transition ReadTransition(const ClipSet& set, const Json& json) {
  authored::AllowOnly(json, {"from", "to", "when", "fade"});
  ClipSet::Transition transition;
  WithMember(json, "from", [&](const Json& name) { transition.from = KnownName(set, name); });
  transition.to = KnownName(set, json["to"]);
  // "!moving" gives `whenZero` and the parameter "moving"; the bool doubles as the number of
  // characters to skip.
  transition.whenZero = json["when"].AsString().starts_with('!');
  transition.parameter = json["when"].AsString().substr(transition.whenZero);
  authored::Read(json, "fade", transition.fade);
  return transition;
}

}  // namespace

std::shared_ptr<ClipSet> ClipSet::Decode(const AssetData& data) {
  const Json file = data.Document();
  authored::AllowOnly(file, {"include", "clips", "default", "transitions"});
  auto set = std::make_shared<ClipSet>();
  set->clips = IncludedClips(file, data);
  WithMember(file, "clips", [&](const Json& own) { ReadClips(own, set->clips, authored::SpritesOf(data)); });
  WithMember(file, "default", [&](const Json& names) {
    for (const Json& name : OneOrMany(names)) set->defaults.push_back(KnownName(*set, name));
  });
  WithMember(file, "transitions", [&](const Json& transitions) {
    for (const Json& json : transitions.Items()) set->transitions.push_back(ReadTransition(*set, json));
  });
  return set;
}

std::shared_ptr<const Clip> ClipSet::Find(std::string_view name) const {
  const auto clip = clips.find(name);
  return clip == clips.end() ? nullptr : clip->second;
}

std::shared_ptr<Timeline> Timeline::Decode(const AssetData& data) {
  Json file = data.Document();
  ClipMap clips = IncludedClips(file, data);
  // The rest of the file is read as a clip definition, in which "include" is not an allowed
  // member.
  file.Erase("include");
  ReadClips(Json::Object({{"timeline", std::move(file)}}), clips, authored::SpritesOf(data));
  auto timeline = std::make_shared<Timeline>();
  timeline->clip = clips.at("timeline");
  return timeline;
}

}  // namespace purlwick
