// Plays one `.timeline` over the nodes below its own.
#pragma once

#include "base/signal.h"
#include "engine/animation/clip_rig.h"
#include "engine/animation/clip_set.h"
#include "engine/scene/component.h"

namespace purlwick {

class TimelinePlayer : public Component {
 public:
  // Starts over from that time, and shows it at once.
  void Play(float fromSeconds = 0);
  // Leaves the nodes as they are.
  void Stop() { playing_ = nullptr; }

  // 0 without a timeline.
  float Duration() const { return timeline ? timeline->clip->length : 0; }

  // Each frame; a looping timeline whose events nobody hears holds still beneath a sheet (AmbientHold).
  void LateUpdate() override;

  std::shared_ptr<Timeline> timeline;
  bool playOnEnable = false;
  bool unscaledTime = false;
  // The timeline's event, with its name and number.
  Signal<const std::string&, int> eventRaised;
  Signal<> finished;

  PURLWICK_FIELDS(TimelinePlayer, timeline, playOnEnable, unscaledTime)

 protected:
  void OnEnable() override { play_due_ = playOnEnable; }
  void OnDisable() override { Stop(); }

 private:
  bool Endless(const Clip& clip) const;

  ClipRig rig_;
  std::shared_ptr<const Clip> playing_;
  double played_ = 0;
  double cued_ = -1;
  unsigned plays_ = 0;
  bool play_due_ = false;
};

}  // namespace purlwick
