// The half of SkeletonPlayer that turns its tracks into bone placements and those into quads.
#include <numeric>

#include "engine/animation/skeleton_player.h"
#include "engine/animation/sprite_batch.h"

namespace purlwick {
namespace {

// Takes the colour of `a`, which is enough because a quad is placed with a single colour.
Vertex Between(const Vertex& a, const Vertex& b, float t) {
  return {LerpUnclamped(a.position, b.position, t), LerpUnclamped(a.uv, b.uv, t), a.color};
}

// The part of a quad that lies inside a convex anticlockwise polygon, valid until the next call.
std::span<const Vertex> ClipQuad(const SpriteBatch::Quad& quad, std::span<const Vec2> mask) {
  // Cuts the shape by one edge of the mask after another, each cut working on what the last one
  // left. A point is inside an edge when it lies to its left or on it. A quad wholly outside ends
  // up empty.
  static std::vector<Vertex> shape, kept;
  shape.assign(quad.begin(), quad.end());
  for (size_t edge = 0; edge < mask.size(); ++edge) {
    const Vec2 start = mask[edge];
    const Vec2 along = mask[(edge + 1) % mask.size()] - start;
    kept.clear();
    for (size_t i = 0; i < shape.size(); ++i) {
      const Vertex& a = shape[i];
      const Vertex& b = shape[(i + 1) % shape.size()];
      const float depthA = Cross(along, a.position - start);
      const float depthB = Cross(along, b.position - start);
      if (depthA >= 0) kept.push_back(a);
      // The sides differ here, so the divisor is never 0. With depths of 3 and -1 the crossing
      // lies at 3 / 4 of the way from a to b.
      if ((depthA >= 0) != (depthB >= 0)) kept.push_back(Between(a, b, depthA / (depthA - depthB)));
    }
    std::swap(shape, kept);
  }
  return shape;
}

}  // namespace

// Writes over what is in `pose_`, so a later track wins over an earlier one where both move a
// property.
void SkeletonPlayer::ApplyTrack(const Track& track) {
  const TrackEntry& entry = *track.entries.front();
  // `played_` goes on growing after the end, so a finished clip is pinned to its last moment.
  const float time = entry.animation_->clip->TimeAt(
      entry.IsComplete() && !entry.loop ? entry.Duration() : entry.played_, entry.loop);
  for (const SkeletonData::Animation::Channel& channel : entry.animation_->channels) {
    pose_[channel.index] = channel.curve->Sample(time);
  }
  // Also keeps a `mixDuration` of 0 from being divided by.
  if (track.mixed >= entry.mixDuration) return;
  const float weight = track.mixed / entry.mixDuration;
  for (const Track::Held& held : track.held) {
    float from = held.value;
    // A bone left a whole turn round by one clip does not unwind into the next.
    if (static_cast<Property>(held.index % kBoneProperties) == Property::Rotation) {
      // Shifts the start by whole turns to the nearest equivalent angle: from 350 to 10 it becomes
      // -10, and the bone turns 20 degrees instead of 340.
      from -= 360 * std::round((from - pose_[held.index]) / 360);
    }
    pose_[held.index] = LerpUnclamped(from, pose_[held.index], weight);
  }
}

// Needs `data_` to be set. Works only when `posed_` has been cleared, and starts from the rest
// pose each time, so whatever no track moves any longer returns to rest.
void SkeletonPlayer::Pose() {
  if (std::exchange(posed_, true)) return;
  pose_ = data_->restPose;
  for (const Track& track : tracks_) {
    if (!track.entries.empty()) ApplyTrack(track);
  }

  const float unit = UnitsPerPixel(*data_);
  // Scales pixels of the art to the node's units, once, for all the bones below it.
  const PosedBone root{Affine::Trs({}, 0, {unit, unit})};
  bones_.resize(data_->bones.size());
  // Each bone builds on its parent's finished result, hence this order and not the drawing order.
  for (const int i : data_->parentsFirst) {
    using enum Property;
    const SkeletonData::Bone& bone = data_->bones[i];
    const PosedBone& parent = bone.parent < 0 ? root : bones_[bone.parent];
    const Affine local =
        Affine::Trs(bone.position + Vec2{Value(i, X), Value(i, Y)}, bone.rotation + Value(i, Rotation),
                    bone.scale * Vec2{Value(i, ScaleX), Value(i, ScaleY)});
    // Alpha multiplies down the chain, so 0.5 on a bone under 0.5 shows at 0.25, and an inactive
    // bone switches off all below it.
    bones_[i] = {parent.transform * local, parent.alpha * Clamp01(Value(i, Alpha)),
                 parent.active && Value(i, Active) != 0};
  }

  draw_order_.resize(bones_.size());
  std::iota(draw_order_.begin(), draw_order_.end(), 0);
  if (!data_->reorders) return;
  // Z moves a bone by places in the drawing order. On a tie the bone moved up is drawn later: bone
  // 1 with a Z of 2 lands on 3 and follows bone 3, while bone 5 with -2 also lands on 3 and
  // precedes it.
  std::ranges::sort(draw_order_, {}, [this](int bone) {
    const float moved = Value(bone, Property::Z);
    return std::tuple(static_cast<float>(bone) + moved, moved, bone);
  });
}

// Reads `bones_` and `pose_`, so Pose must have run. The extra skin is tried first, then the base;
// a sprite that varies by skin shows nothing when neither has it.
const Sprite* SkeletonPlayer::SpriteOf(int bone) const {
  if (!bones_[bone].active || bones_[bone].alpha <= 0) return nullptr;
  const int name = static_cast<int>(Value(bone, Property::Sprite));
  for (const SkeletonData::Attachment& attachment : data_->bones[bone].attachments) {
    if (attachment.name != name) continue;
    if (attachment.bySkin.empty()) return attachment.plain.get();
    if (extra_skin_ >= 0 && attachment.bySkin[extra_skin_]) return attachment.bySkin[extra_skin_].get();
    return base_skin_ >= 0 ? attachment.bySkin[base_skin_].get() : nullptr;
  }
  return nullptr;
}

// In pixels of the art, before the bone's transform. The pivot is a fraction of the size: at (0.5,
// 0.5) a sprite of 100 by 40 without offset has its corner at (-50, -20).
Rect SkeletonPlayer::SpriteRect(int bone, const Sprite& sprite) const {
  const Vec2 corner = data_->bones[bone].offset - sprite.pivot * sprite.size;
  return {corner.x, corner.y, sprite.size.x, sprite.size.y};
}

std::optional<Affine> SkeletonPlayer::BoneTransform(std::string_view bone) {
  EnsureInitialized();
  const int index = data_ ? data_->FindBone(bone) : -1;
  if (index < 0) return std::nullopt;
  Pose();
  return bones_[index].transform;
}

const Sprite* SkeletonPlayer::BoneSprite(std::string_view bone) {
  // BoneTransform comes first because it also brings `data_` and the pose up to date, which
  // SpriteOf relies on.
  return BoneTransform(bone) ? SpriteOf(data_->FindBone(bone)) : nullptr;
}

Rect SkeletonPlayer::PoseBounds() {
  EnsureInitialized();
  if (!data_) return {};
  Pose();
  // Starts as nothing rather than an empty Rect, which would draw the origin into the union. Masks
  // are not taken into account.
  std::optional<Rect> bounds;
  for (const int bone : draw_order_) {
    const Sprite* sprite = SpriteOf(bone);
    if (!sprite) continue;
    const Rect covered = bones_[bone].transform.Bounds(SpriteRect(bone, *sprite));
    bounds = bounds ? bounds->Union(covered) : covered;
  }
  return bounds.value_or(Rect{});
}

void SkeletonPlayer::DrawPose(DrawList& list, Color tint) {
  EnsureInitialized();
  if (!data_ || tint.a <= 0) return;
  Pose();
  static std::vector<Vec2> mask;
  mask.clear();
  SpriteBatch batch(list);
  for (const int i : draw_order_) {
    const SkeletonData::Bone& bone = data_->bones[i];
    const PosedBone& posed = bones_[i];
    // A mask holds for its own bone and those drawn after it, until another active mask bone
    // replaces it. It is set before the sprite is looked up, since a mask bone needn't show one.
    if (!bone.mask.empty() && clipping && posed.active) {
      mask.clear();
      for (const Vec2 point : bone.mask) mask.push_back(posed.transform.Apply(point));
      // A mirrored bone turns the mask clockwise, which ClipQuad would take inside out.
      if (Cross(posed.transform.xAxis, posed.transform.yAxis) < 0) std::ranges::reverse(mask);
    }
    const Sprite* sprite = SpriteOf(i);
    if (!sprite) continue;
    // Colour is the bone's own, while alpha includes that of the bones above it.
    const Color color{Value(i, Property::Red), Value(i, Property::Green), Value(i, Property::Blue),
                      posed.alpha};
    const SpriteBatch::Quad quad =
        SpriteBatch::Place(*sprite, posed.transform, SpriteRect(i, *sprite), color * tint);
    batch.Add(*sprite, bone.additive, mask.empty() ? quad : ClipQuad(quad, mask));
  }
}

}  // namespace purlwick
