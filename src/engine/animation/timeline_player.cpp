/*
 * Steps a clip's clock, has the rig show the pose for that time, then passes on the cues met since
 * the last frame. Play restarts the clock and raises plays_, by which LateUpdate notices that a
 * callback has stopped or restarted the player and leaves the rest of its step undone.
 */
#include "engine/animation/timeline_player.h"

#include "base/time.h"
#include "engine/animation/ambient_hold.h"

namespace purlwick {

void TimelinePlayer::Play(float fromSeconds) {
  play_due_ = false;
  if (!timeline) return;
  const std::shared_ptr<const Clip> clip = playing_ = timeline->clip;
  ++plays_;
  played_ = std::max(fromSeconds, 0.f);
  // A start at 0 leaves the mark at -1, so the first span handed to ForEachCue reaches back before
  // time 0.
  cued_ = played_ > 0 ? played_ : -1;
  rig_.TakeOver(GetNode(), clip, false);
  rig_.Apply(*clip, clip->TimeAt(played_, clip->loop));
}

void TimelinePlayer::LateUpdate() {
  if (play_due_) Play();
  const std::shared_ptr<const Clip> clip = playing_;
  if (!clip) return;
  if (AmbientHold::Covering() && Endless(*clip) && AmbientHold::Beneath(GetNode())) return;
  const auto undisturbed = [this, plays = plays_] { return playing_ && plays_ == plays; };

  played_ += unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  const double reached = played_ + kTimeSlack;
  rig_.Apply(*clip, clip->TimeAt(reached, clip->loop));
  if (!undisturbed()) return;
  // The mark moves on before any cue fires, so a Play called from a listener keeps the mark it
  // sets.
  clip->ForEachCue(std::exchange(cued_, reached), reached, clip->loop, [&](const ClipCue& cue) {
    cue.kind == ClipCue::Kind::Event ? eventRaised.EmitGuarded(cue.name, cue.value)
                                     : ClipRig::Perform(GetNode(), cue);
    return undisturbed();
  });
  if (!undisturbed() || clip->loop || reached < clip->length) return;
  // Stopping comes before the signal, so a listener may call Play without having it undone.
  Stop();
  finished.EmitGuarded();
}

bool TimelinePlayer::Endless(const Clip& clip) const {
  return clip.loop && clip.length > 0 && (eventRaised.Empty() || !clip.RaisesEvents());
}

}  // namespace purlwick
