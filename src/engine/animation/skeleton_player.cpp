/*
 * Keeps the tracks of a playing skeleton and steps them through time. Operations go through
 * EnsureInitialized, which starts over when `skeleton` no longer matches `data_`, the one being
 * played. Each step advances the first entry of a track, raises its events and completion, and
 * then lets the next entry take over if it is due. Nothing is posed here except where a blend
 * begins: changes clear `posed_`, and Pose works the pose out when it is next needed.
 */
#include "engine/animation/skeleton_player.h"

#include "base/console.h"
#include "base/time.h"
#include "engine/animation/ambient_hold.h"
#include "engine/animation/missing.h"

namespace purlwick {

void SkeletonPlayer::EnsureInitialized() {
  if (data_ == skeleton) return;
  // The entries point into the animations of the old skeleton, so they must go before `data_` lets
  // go of it.
  tracks_.clear();
  // Set before the calls below, which come back into this method and must find nothing left to do.
  data_ = skeleton;
  skin_name_.clear();
  base_skin_ = extra_skin_ = -1;
  posed_ = false;
  if (!data_) return;

  const std::string& firstSkin = skin.empty() ? data_->defaultSkin : skin;
  if (!firstSkin.empty() && !SetSkin(firstSkin)) {
    Console::Error(data_->address + " has no skin \"" + firstSkin + "\"");
  }
  const std::string& firstClip = animation.empty() ? data_->defaultAnimation : animation;
  if (const SkeletonData::Animation* first = data_->FindAnimation(firstClip)) {
    SetAnimation(firstClip, first->clip->loop);
  } else if (!firstClip.empty()) {
    ReportMissingClip(firstClip, data_->address);
  }
}

float SkeletonPlayer::AnimationDuration(std::string_view name) const {
  const SkeletonData::Animation* found = skeleton ? skeleton->FindAnimation(name) : nullptr;
  return found ? found->clip->length : 0;
}

// Both names are checked before either is stored. The pose stays valid, since skins only matter
// when SpriteOf picks a sprite.
bool SkeletonPlayer::SetSkin(std::string_view base, std::string_view extra) {
  EnsureInitialized();
  if (!HasSkin(base) || !(extra.empty() || HasSkin(extra))) return false;
  base_skin_ = data_->FindSkin(base);
  extra_skin_ = data_->FindSkin(extra);
  skin_name_ = extra.empty() ? std::string(base) : std::string(base) + "+" + std::string(extra);
  return true;
}

const std::string& SkeletonPlayer::SkinName() {
  EnsureInitialized();
  return skin_name_;
}

// Answers null for an unknown clip or a negative track, before any track is added. Growing
// `tracks_` may move the tracks, so callers take their reference to one only afterwards.
std::unique_ptr<TrackEntry> SkeletonPlayer::MakeEntry(std::string_view name, bool loop, int track) {
  EnsureInitialized();
  const SkeletonData::Animation* found = data_ ? data_->FindAnimation(name) : nullptr;
  if (!found && data_) ReportMissingClip(name, data_->address);
  if (!found || track < 0) return nullptr;
  if (track >= std::ssize(tracks_)) tracks_.resize(track + 1);
  auto entry = std::make_unique<TrackEntry>();
  entry->animation_ = found;
  entry->loop = loop;
  entry->mixDuration = data_->mix;
  return entry;
}

Ref<TrackEntry> SkeletonPlayer::SetAnimation(std::string_view name, bool loop, int track) {
  std::unique_ptr<TrackEntry> entry = MakeEntry(name, loop, track);
  if (!entry) return nullptr;
  Track& lane = tracks_[track];
  // A clip that never ran was never seen, so there is nothing of it to blend out of.
  if (!lane.entries.empty() && lane.entries.front()->cued_ >= 0) HoldPose(lane, *entry);
  // Dropped only after HoldPose, which needs the old entry to work out the pose on show. That also
  // marks the pose as done, hence the reset below.
  lane.entries.clear();
  posed_ = false;
  return *lane.entries.emplace_back(std::move(entry));
}

Ref<TrackEntry> SkeletonPlayer::AddAnimation(std::string_view name, bool loop, float delay, int track) {
  std::unique_ptr<TrackEntry> entry = MakeEntry(name, loop, track);
  if (!entry) return nullptr;
  std::vector<std::unique_ptr<TrackEntry>>& entries = tracks_[track].entries;
  // Turns a delay counted from the end into one counted from the start of the entry before. A
  // looping clip of 2 s that has played 5 s has made 2 passes, so a delay of 0 becomes 6, the end
  // of the pass under way. A clip of 2 s played once and left standing until 5 s gives 5, which is
  // due at once.
  if (delay <= 0 && !entries.empty()) {
    const TrackEntry& before = *entries.back();
    delay += before.loop ? before.Duration() * static_cast<float>(before.passes_ + 1)
                         : std::max(before.Duration(), before.TimePlayed());
  }
  // Only read for an entry that waits behind another; on an empty track the clip plays straight
  // away.
  entry->delay_ = delay;
  posed_ = false;
  return *entries.emplace_back(std::move(entry));
}

Ref<TrackEntry> SkeletonPlayer::CurrentEntry(int track) {
  EnsureInitialized();
  if (track < 0 || track >= std::ssize(tracks_) || tracks_[track].entries.empty()) return nullptr;
  return *tracks_[track].entries.front();
}

void SkeletonPlayer::ClearTrack(int track) {
  if (!CurrentEntry(track)) return;
  // Emptied but not removed, so the other tracks keep their numbers.
  tracks_[track] = {};
  posed_ = false;
}

void SkeletonPlayer::ClearTracks() {
  EnsureInitialized();
  tracks_.clear();
  posed_ = false;
}

// Blending starts from a still of the pose, so a blend that interrupts another never jumps.
void SkeletonPlayer::HoldPose(Track& track, const TrackEntry& next) {
  Pose();
  // Takes in the channels of both clips: those of the next blend in from where they stand, and
  // those only the old one moved ease back to what lies beneath. Discrete properties have no
  // values in between, so they switch at once.
  const auto hold = [&](const TrackEntry& entry) {
    for (const SkeletonData::Animation::Channel& channel : entry.animation_->channels) {
      const bool held = std::ranges::count(track.held, channel.index, &Track::Held::index) > 0;
      if (!held && !IsDiscrete(static_cast<Property>(channel.index % kBoneProperties))) {
        track.held.push_back({channel.index, 0});
      }
    }
  };
  hold(*track.entries.front());
  hold(next);
  // Channels held from an unfinished blend are read again as well: one halfway from 0 to 10 goes
  // on from 5.
  for (Track::Held& held : track.held) held.value = pose_[held.index];
  track.mixed = 0;
}

void SkeletonPlayer::AdvanceFrame(const Node& node) {
  if (!manualUpdate) AdvanceInScene(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime(), node);
}

void SkeletonPlayer::AdvanceInScene(float seconds, const Node& node) {
  EnsureInitialized();
  const auto endless = [this](const Track& track) { return Endless(track); };
  // The cheap questions come first, so the node is only looked at when a sheet covers something
  // and a track could hold still.
  const bool covered =
      AmbientHold::Covering() && std::ranges::any_of(tracks_, endless) && AmbientHold::Beneath(node);
  for (size_t track = 0; track < tracks_.size(); ++track) {
    // Asked again for each track, since a listener called by an earlier one may have changed it.
    if (!tracks_[track].entries.empty() && !(covered && Endless(tracks_[track])))
      AdvanceTrack(track, seconds * timeScale);
  }
}

// Anything that time would bring about rules a track out: a queued clip, a blend, a pass someone
// counts or an event someone hears.
bool SkeletonPlayer::Endless(const Track& track) const {
  if (track.entries.size() != 1 || !track.held.empty()) return false;
  const TrackEntry& entry = *track.entries.front();
  if (!entry.loop || entry.Duration() <= 0 || !entry.completed.Empty()) return false;
  return eventRaised.Empty() || !entry.animation_->clip->RaisesEvents();
}

// Unlike AdvanceInScene, steps the endless tracks beneath a sheet too.
void SkeletonPlayer::Advance(float seconds) {
  EnsureInitialized();
  for (size_t track = 0; track < tracks_.size(); ++track) {
    if (!tracks_[track].entries.empty()) AdvanceTrack(track, seconds * timeScale);
  }
}

// Listeners may change any track, so nothing is held across them but a handle to the entry.
void SkeletonPlayer::AdvanceTrack(size_t track, float seconds) {
  TrackEntry& entry = *tracks_[track].entries.front();
  const Clip& clip = *entry.animation_->clip;
  // A finished clip that doesn't loop stands on its last frame, so its pose can be kept. This is
  // asked before the step, so the frame that ends the clip or the blend is still posed.
  if (entry.loop || !entry.IsComplete() || !tracks_[track].held.empty()) posed_ = false;
  // The blend runs on the skeleton's time and not on the entry's `timeScale`, which only scales
  // `played_`.
  tracks_[track].mixed += seconds;
  if (tracks_[track].mixed >= entry.mixDuration) tracks_[track].held.clear();
  entry.played_ += std::max(seconds * entry.timeScale, 0.f);

  const Owner playing = entry;
  const double reached = entry.played_ + kTimeSlack;
  // `cued_` starts at -1, so the first step also covers a cue at 0.
  if (const double from = std::exchange(entry.cued_, reached); !clip.cues.empty()) {
    // A listener may replace the skeleton and with it the last owner of the clip whose cues are
    // being walked.
    const std::shared_ptr<const Clip> keptAlive = entry.animation_->clip;
    clip.ForEachCue(from, reached, entry.loop, [&](const ClipCue& cue) {
      if (cue.kind == ClipCue::Kind::Event) eventRaised.EmitGuarded(cue.name, cue.value);
      return playing.Alive();
    });
    if (!playing) return;
  }
  const long passes =
      entry.loop && clip.length > 0 ? static_cast<long>(reached / clip.length) : reached >= clip.length;
  // The new count is stored before listeners run, so they find IsComplete true. A step that spans
  // several passes raises this once.
  if (passes > std::exchange(entry.passes_, passes)) entry.completed.EmitGuarded();
  if (playing) StartDueEntry(tracks_[track]);
}

void SkeletonPlayer::StartDueEntry(Track& track) {
  if (track.entries.size() < 2) return;
  const TrackEntry& current = *track.entries[0];
  TrackEntry& next = *track.entries[1];
  // The surplus is carried over so that a sequence keeps time: with `played_` at 2.1 and a delay
  // of 2, the next clip starts at 0.1, or at 0.2 if its `timeScale` is 2. Its `cued_` is
  // untouched, so cues in that stretch still come with its first step.
  const double overrun = current.played_ - next.delay_;
  if (overrun < -kTimeSlack) return;
  HoldPose(track, next);
  if (overrun > 0 && current.timeScale > 0) next.played_ = overrun / current.timeScale * next.timeScale;
  track.entries.erase(track.entries.begin());
  posed_ = false;
}

}  // namespace purlwick
