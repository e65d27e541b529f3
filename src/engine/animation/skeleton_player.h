// One playing skeleton: its skins, its tracks of queued clips and its pose. SkeletonRenderer (world) and
// SkeletonGraphic (UI) are both SkeletonPlayers, so code that drives one takes either.
//
//   cat.SetSkin("HS", "yaoshi_NO");
//   if (auto jump = cat.SetAnimation("jump01")) jump->completed.Connect(this, [this] { Land(); });
//   cat.AddAnimation("idle01", true);
//
// The pose is worked out when it is drawn or asked for, so a change shows in the same frame.
#pragma once

#include <optional>

#include "base/signal.h"
#include "engine/animation/skeleton_data.h"

namespace purlwick {

class DrawList;
class Node;

// One clip on a track. It is gone once another has replaced it.
class TrackEntry : public Tracked {
 public:
  const std::string& Name() const { return animation_->name; }
  float Duration() const { return animation_->clip->length; }
  float TimePlayed() const { return static_cast<float>(played_); }
  bool IsComplete() const { return passes_ > 0; }
  // Within the first pass, without raising the events on the way.
  void SkipTo(float seconds) { played_ = cued_ = seconds; }

  bool loop = false;
  float timeScale = 1;
  // Seconds over which it blends in from the pose it found.
  float mixDuration = 0;
  // At the end of each pass.
  Signal<> completed;

 private:
  friend class SkeletonPlayer;

  const SkeletonData::Animation* animation_ = nullptr;
  float delay_ = 0;
  double played_ = 0;
  double cued_ = -1;
  long passes_ = 0;
};

class SkeletonPlayer {
 public:
  virtual ~SkeletonPlayer() = default;

  bool HasAnimation(std::string_view name) const { return skeleton && skeleton->FindAnimation(name); }
  // 0 for an unknown clip.
  float AnimationDuration(std::string_view name) const;
  // Replaces all that the track holds. An unknown clip changes nothing and answers null.
  Ref<TrackEntry> SetAnimation(std::string_view name, bool loop = false, int track = 0);
  // Queues a clip. A delay above 0 counts from the start of the entry before; any other from its end.
  Ref<TrackEntry> AddAnimation(std::string_view name, bool loop = false, float delay = 0, int track = 0);
  Ref<TrackEntry> CurrentEntry(int track = 0);
  // What the track moved returns to rest.
  void ClearTrack(int track = 0);
  void ClearTracks();

  bool HasSkin(std::string_view name) const { return skeleton && skeleton->FindSkin(name) >= 0; }
  // Wears a skin, or two with `extra` over `base`. An unknown name changes nothing and answers false.
  bool SetSkin(std::string_view base, std::string_view extra = {});
  // "base" or "base+extra".
  const std::string& SkinName();

  // Starts over when `skeleton` has changed. Every operation does this first.
  void EnsureInitialized();
  // Steps every track.
  void Advance(float seconds);
  // Steps as a frame does, holding still beneath a sheet the tracks that nothing waits on (AmbientHold).
  // The component calls it each frame, unless `manualUpdate` is set; code that steps the skeleton in the
  // frame's place calls it with the node the skeleton is on.
  void AdvanceInScene(float seconds, const Node& node);

  // In the node's space. Null for an unknown bone; no sprite for one that shows nothing.
  std::optional<Affine> BoneTransform(std::string_view bone);
  const Sprite* BoneSprite(std::string_view bone);
  Rect PoseBounds();
  // Emits the sprites under the list's transform and paint. An outline can draw a skeleton again.
  void DrawPose(DrawList& list, Color tint);

  // The component's colour.
  virtual Color& Tint() = 0;

  std::shared_ptr<SkeletonData> skeleton;
  // What it starts with; when empty, what the file says.
  std::string skin;
  std::string animation;
  float timeScale = 1;
  bool unscaledTime = false;
  bool manualUpdate = false;
  // Whether mask bones take effect.
  bool clipping = true;
  // A clip's event, with its name and number.
  Signal<const std::string&, int> eventRaised;

  static void Fields(auto&& field) {
    field("skeleton", &SkeletonPlayer::skeleton);
    field("skin", &SkeletonPlayer::skin);
    field("animation", &SkeletonPlayer::animation);
    field("timeScale", &SkeletonPlayer::timeScale);
    field("unscaledTime", &SkeletonPlayer::unscaledTime);
    field("clipping", &SkeletonPlayer::clipping);
  }

 protected:
  void AdvanceFrame(const Node& node);
  // The node's units in one pixel of the art.
  virtual float UnitsPerPixel(const SkeletonData& data) const = 0;

 private:
  struct Track {
    struct Held {
      int index;
      float value;
    };
    std::vector<std::unique_ptr<TrackEntry>> entries;  // the first is playing
    // The pose being blended out of, and for how long that has gone on.
    std::vector<Held> held;
    float mixed = 0;
  };
  struct PosedBone {
    Affine transform;
    float alpha = 1;
    bool active = true;
  };

  // A track playing one looping clip, blended in, whose passes nobody counts and whose events nobody hears.
  bool Endless(const Track& track) const;
  std::unique_ptr<TrackEntry> MakeEntry(std::string_view name, bool loop, int track);
  void HoldPose(Track& track, const TrackEntry& next);
  void AdvanceTrack(size_t track, float seconds);
  void StartDueEntry(Track& track);
  void Pose();
  void ApplyTrack(const Track& track);
  const Sprite* SpriteOf(int bone) const;
  Rect SpriteRect(int bone, const Sprite& sprite) const;
  float Value(int bone, Property property) const {
    return pose_[bone * kBoneProperties + static_cast<int>(property)];
  }

  std::shared_ptr<SkeletonData> data_;
  std::vector<Track> tracks_;
  std::string skin_name_;
  int base_skin_ = -1;
  int extra_skin_ = -1;
  bool posed_ = false;
  std::vector<float> pose_;
  std::vector<PosedBone> bones_;
  std::vector<int> draw_order_;
};

}  // namespace purlwick
