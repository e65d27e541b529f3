/*
 * Lays each included skeleton and then the file itself into one JSON definition, then decodes
 * bones, skins and clips from the result. Decode fixes the order: skin names and settings are read
 * before ReadBones, which uses both, and the bones before AddAnimation, which turns bone names
 * into indices of the pose. Clips travel beside the definition in a map by name and are aimed
 * afresh at every skeleton, because a bone's index depends on the list it stands in. A wrong bone,
 * sprite, skin or clip name ends the load with a JsonError.
 */
#include "engine/animation/skeleton_data.h"

#include "base/strings.h"
#include "engine/render/sprite.h"

namespace purlwick {
namespace {

using authored::Read;
using authored::Within;
using authored::WithMember;

// A known bone keeps its place in the drawing order and only has the given members replaced. A new
// one goes last, or right behind the bone its "after" names: with a, b, c laid down, a d with
// "after": "a" gives a, d, b, c.
void InheritBone(Json& bones, const JsonMember& bone) {
  if (Json* known = bones.Find(bone.name)) {
    for (const JsonMember& member : bone.value.Members()) known->Set(member.name, member.value);
    return;
  }
  std::vector<JsonMember>& order = bones.Members();
  auto place = order.end();
  if (const Json* after = bone.value.Find("after")) {
    place = std::ranges::find(order, after->AsString(), &JsonMember::name);
    if (place == order.end()) throw JsonError("there is no earlier bone \"" + after->AsString() + "\"");
    ++place;
  }
  order.insert(place, bone);
}

// Needs "bones" to exist in `definition` already. Clips are left out because Decode gathers them
// itself, and "include" because what it names has been laid down by then.
void Inherit(Json& definition, const Json& file) {
  for (const JsonMember& member : file.Members()) {
    if (member.name == "bones") {
      for (const JsonMember& bone : member.value.Members()) {
        Within("bones." + bone.name, [&] { InheritBone(*definition.Find("bones"), bone); });
      }
    } else if (member.name != "clips" && member.name != "include") {
      definition.Merge(Json::Object({member}));
    }
  }
}

// Nothing when the skin leaves a variable open.
std::optional<std::string> FillVariables(std::string address, const Json& skin) {
  // With {"coat": "black"}, "cat/{coat}" becomes "cat/black". A brace that is still there
  // afterwards marks a variable this skin doesn't give.
  for (const JsonMember& variable : skin.Members()) {
    address = Replace(address, "{" + variable.name + "}", variable.value.AsString());
  }
  if (Contains(address, "{")) return std::nullopt;
  return address;
}

std::vector<Vec2> ReadMask(const Json& json) {
  std::vector<Vec2> points;
  for (const Json& point : json.Items()) points.push_back(authored::Pair(point));
  // The sign of the cross product at each corner tells which way the outline turns there. A convex
  // outline turns one way only; one that turns both ways, or neither way (fewer than three points,
  // or all on a line), is refused.
  bool left = false, right = false;
  for (size_t i = 0, count = points.size(); i < count; ++i) {
    const Vec2 corner = points[(i + 1) % count];
    const float turn = Cross(corner - points[i], points[(i + 2) % count] - corner);
    left |= turn > 0;
    right |= turn < 0;
  }
  if (left == right) throw JsonError("a mask must be a convex polygon");
  // ClipQuad takes the left of each edge as the inside, so a clockwise mask is stored backwards.
  if (right) std::ranges::reverse(points);
  return points;
}

// Sprite keys hold name ids as floats. A curve may play passages of other curves, so those are
// checked too. 0 passes, being what the rest pose holds for a bone without sprites.
void CheckSpriteNames(const Curve& curve, const SkeletonData::Bone& bone) {
  for (const Curve::Passage& passage : curve.passages) CheckSpriteNames(*passage.source, bone);
  for (const Curve::Key& key : curve.keys) {
    const int name = static_cast<int>(key.value);
    if (name != 0 && std::ranges::count(bone.attachments, name, &SkeletonData::Attachment::name) == 0) {
      throw JsonError("bone \"" + bone.name + "\" has no sprite \"" + NameOf(name) + "\"");
    }
  }
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Decode(const AssetData& data) {
  const Json file = data.Document();
  authored::AllowOnly(file, {"include", "bones", "skins", "skin", "clips", "animation", "mix", "ppu"});

  auto skeleton = std::make_shared<SkeletonData>();
  Json& definition = skeleton->definition_;
  // Inherit looks up "bones" without checking, and the skins are listed even when no file has any,
  // so both start out empty.
  definition.Set("bones", Json::Object());
  definition.Set("skins", Json::Object());
  ClipMap clips;
  // Includes are laid down in the order given, so a later one overrides an earlier one. Each
  // base's definition already contains what it included itself.
  for (const Json& address : authored::OneOrMany(file["include"])) {
    const auto base = data.Load<SkeletonData>(address.AsString());
    Inherit(definition, base->definition_);
    for (const Animation& animation : base->animations) clips[animation.name] = animation.clip;
  }
  // The file comes last, so that it overrides everything it includes.
  Inherit(definition, file);

  Read(definition, "skin", skeleton->defaultSkin);
  Read(definition, "animation", skeleton->defaultAnimation);
  Read(definition, "mix", skeleton->mix);
  Read(definition, "ppu", skeleton->pixelsPerUnit);
  // A skin's index here is also its index in each Attachment's bySkin, which is filled from the
  // same members in the same order.
  for (const JsonMember& skin : definition["skins"].Members()) skeleton->skins.push_back(skin.name);
  Within("bones", [&] {
    skeleton->ReadBones(authored::SpritesOf(data));
    skeleton->OrderBones();
  });
  // The file's own "ppu" comes first, then that of the first sprite loaded, and 100 when neither
  // gives one above 0.
  if (skeleton->pixelsPerUnit <= 0) skeleton->pixelsPerUnit = 100;
  Within("clips", [&] {
    if (const Json* own = file.Find("clips")) ReadClips(*own, clips, nullptr);
    // Included clips are aimed again too: bones added by this file may have shifted the indices
    // their channels had in the base.
    for (const auto& [name, clip] : clips) Within(name, [&] { skeleton->AddAnimation(name, clip); });
  });

  if (!skeleton->defaultSkin.empty() && skeleton->FindSkin(skeleton->defaultSkin) < 0) {
    throw JsonError("there is no skin \"" + skeleton->defaultSkin + "\"");
  }
  if (!skeleton->defaultAnimation.empty() && !skeleton->FindAnimation(skeleton->defaultAnimation)) {
    throw JsonError("there is no clip \"" + skeleton->defaultAnimation + "\"");
  }
  return skeleton;
}

void SkeletonData::ReadBones(const SpriteLoader& loadSprite) {
  const std::vector<JsonMember>& members = definition_["bones"].Members();
  // All bones are named before any is read, so a parent may stand later in the drawing order than
  // its child. The list doesn't grow after this, which keeps the reference to each bone valid.
  for (const JsonMember& member : members) bones.emplace_back().name = member.name;
  for (size_t i = 0; i < bones.size(); ++i) {
    Bone& bone = bones[i];
    const Json& json = members[i].value;
    Within(bone.name, [&] {
      authored::AllowOnly(json, {"parent", "after", "position", "rotation", "scale", "sprite", "offset",
                                 "color", "alpha", "active", "additive", "mask"});
      WithMember(json, "parent", [&](const Json& parent) {
        bone.parent = FindBone(parent.AsString());
        if (bone.parent < 0) throw JsonError("there is no bone \"" + parent.AsString() + "\"");
      });
      Read(json, "position", bone.position);
      Read(json, "rotation", bone.rotation);
      Read(json, "scale", bone.scale);
      Read(json, "offset", bone.offset);
      Read(json, "additive", bone.additive);
      WithMember(json, "mask", [&](const Json& mask) { bone.mask = ReadMask(mask); });
      WithMember(json, "sprite", [&](const Json& sprites) { ReadAttachments(bone, sprites, loadSprite); });

      Color color;
      bool active = true;
      Read(json, "color", color);
      // Read after "color", so that "alpha" overrides the alpha given there.
      Read(json, "alpha", color.a);
      Read(json, "active", active);
      // The first sprite listed is the one shown at rest.
      const float shown = bone.attachments.empty() ? 0 : static_cast<float>(bone.attachments[0].name);
      // One number for each Property, in that enum's order, since a pose is indexed by bone *
      // kBoneProperties + property. Position, rotation and scale start neutral at 0 and 1 because
      // a pose holds them relative to the Bone's own placement.
      restPose.insert(restPose.end(),
                      {0, 0, 0, 1, 1, color.r, color.g, color.b, color.a, active ? 1.f : 0.f, shown, 0});
    });
  }
}

// A plain address loads one sprite for every skin; one with variables is filled in and loaded once
// per skin. An empty address makes a name under which the bone shows nothing.
void SkeletonData::ReadAttachments(Bone& bone, const Json& sprites, const SpriteLoader& loadSprite) {
  const auto load = [&](const std::string& address) {
    std::shared_ptr<Sprite> sprite = loadSprite(address);
    if (pixelsPerUnit <= 0) pixelsPerUnit = sprite->pixelsPerUnit;
    return sprite;
  };
  const auto add = [&](std::string_view name, const std::string& address) {
    Attachment& attachment = bone.attachments.emplace_back();
    attachment.name = NameId(name);
    if (!Contains(address, "{")) {
      if (!address.empty()) attachment.plain = load(address);
      return;
    }
    for (const JsonMember& skin : definition_["skins"].Members()) {
      const std::optional<std::string> filled = FillVariables(address, skin.value);
      // A skin that leaves a variable open gets a null, which keeps the indices in step and lets
      // SpriteOf fall back from the extra skin to the base.
      attachment.bySkin.push_back(filled ? load(*filled) : nullptr);
    }
    // With no skins at all bySkin stays empty, and SpriteOf then answers the empty `plain`.
    if (!skins.empty() && std::ranges::count(attachment.bySkin, nullptr) == std::ssize(skins)) {
      throw JsonError("no skin gives all the variables of \"" + address + "\"");
    }
  };
  if (sprites.IsString()) return add("default", sprites.AsString());
  if (sprites.IsNull()) return;
  for (const JsonMember& sprite : sprites.Members()) add(sprite.name, sprite.value.AsString());
}

// Sorts the bones by their number of ancestors, so that every parent comes before its children.
// With bone 0 on bone 2, bone 2 on bone 1 and bone 1 on none, the depths are 2, 0, 1 and the order
// is 1, 2, 0.
void SkeletonData::OrderBones() {
  std::vector<size_t> depths;
  for (const Bone& bone : bones) {
    parentsFirst.push_back(static_cast<int>(depths.size()));
    size_t& depth = depths.emplace_back();
    for (int above = bone.parent; above >= 0; above = bones[above].parent) {
      // A bone has fewer ancestors than there are bones, so a higher count means the parents form
      // a ring, which would otherwise be climbed for ever.
      if (++depth > bones.size()) throw JsonError("bone \"" + bone.name + "\" hangs on itself");
    }
  }
  std::ranges::sort(parentsFirst, {}, [&](int bone) { return depths[bone]; });
}

// Bones must be complete by now. The channels point at curves inside the clip, which the Animation
// keeps alive by sharing it.
void SkeletonData::AddAnimation(const std::string& name, std::shared_ptr<const Clip> clip) {
  Animation& animation = animations.emplace_back(name, std::move(clip));
  for (const ClipTrack& track : animation.clip->tracks) {
    const int bone = FindBone(track.target.path);
    // A track for "" only has a bone once a `use` names one.
    if (bone < 0 && (track.target.optional || track.target.path.empty())) continue;
    if (bone < 0) throw JsonError("there is no bone \"" + track.target.path + "\"");
    const int property = static_cast<int>(track.property);
    if (property >= kBoneProperties) throw JsonError("bones have no size, fill or material");
    if (track.property == Property::Sprite) CheckSpriteNames(*track.curve, bones[bone]);
    // One such track is enough to make every Pose of this skeleton sort its drawing order.
    reorders |= track.property == Property::Z;
    animation.channels.push_back({bone * kBoneProperties + property, track.curve.get()});
  }
}

int SkeletonData::FindBone(std::string_view name) const {
  const auto bone = std::ranges::find(bones, name, &Bone::name);
  return bone == bones.end() ? -1 : static_cast<int>(bone - bones.begin());
}

int SkeletonData::FindSkin(std::string_view name) const {
  const auto skin = std::ranges::find(skins, name);
  return skin == skins.end() ? -1 : static_cast<int>(skin - skins.begin());
}

// The pointer leads into `animations`, so it holds for as long as the skeleton lives and that list
// doesn't grow. Track entries rely on this.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
  const auto animation = std::ranges::find(animations, name, &Animation::name);
  return animation == animations.end() ? nullptr : &*animation;
}

}  // namespace purlwick
