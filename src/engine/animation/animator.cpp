/*
 * Plays named clips on numbered layers and writes them to the nodes through the rig. Begin
 * replaces whatever the clip's layer was playing and shows the starting moment at once. Each frame
 * LateUpdate finds out whether endless layers may hold still, and Advance then starts due
 * defaults, takes a transition and steps the other layers. Listeners may start or stop clips in
 * the middle of a step, so Step compares the layer's change count and gives up once it has moved.
 */
#include "engine/animation/animator.h"

#include "base/time.h"
#include "engine/animation/ambient_hold.h"
#include "engine/animation/missing.h"

namespace purlwick {

// The default clips wait for the frame's late update: the nodes below may not be awake yet, and whoever
// switched the node on often plays a clip of their own next.
void Animator::OnEnable() { defaults_due_ = true; }

void Animator::OnDisable() { StopLayers(); }

void Animator::LateUpdate() {
  // Ordered by cost: the walk through the nodes in Beneath runs only when there is a sheet and a
  // layer that could hold.
  const bool covered = AmbientHold::Covering() &&
                       std::ranges::any_of(layers_, [this](const Layer& layer) { return Endless(layer); }) &&
                       AmbientHold::Beneath(GetNode());
  Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime(), covered);
}

bool Animator::Endless(const Layer& layer) const {
  if (!layer.running || !layer.clip->loop || layer.clip->length <= 0 || layer.faded < layer.fadeSeconds)
    return false;
  return eventRaised.Empty() || !layer.clip->RaisesEvents();
}

void Animator::StopLayers() {
  for (Layer& layer : layers_) {
    // An empty name marks the layer as idle, which lets BeginDefaults fill it again after the next
    // enable.
    layer.name.clear();
    layer.running = false;
    ++layer.changes;
  }
}

void Animator::CrossFade(std::string_view name, float seconds, float normalizedTime) {
  const std::shared_ptr<const Clip> clip = clips ? clips->Find(name) : nullptr;
  if (!clip) return ReportMissingClip(name, clips ? clips->address : GetNode().Path());
  Begin(name, seconds, normalizedTime, clip->keep);
}

void Animator::Begin(std::string_view name, float fadeSeconds, float normalizedTime, bool keep) {
  std::shared_ptr<const Clip> clip = clips ? clips->Find(name) : nullptr;
  if (!clip) return;
  // Growing a deque at its end leaves references to its elements valid; Step holds one while a
  // listener may get here.
  if (clip->layer >= std::ssize(layers_)) layers_.resize(clip->layer + 1);
  Layer& layer = layers_[clip->layer];
  const double start = std::max(normalizedTime, 0.f) * clip->length;
  layer = {.name = std::string(name),
           .clip = clip,
           .played = start,
           .cued = start > 0 ? start : -1,
           .fadeSeconds = fadeSeconds,
           .running = true,
           .changes = layer.changes + 1};
  rig_.TakeOver(GetNode(), clip, keep);
  Show(layer);
}

void Animator::BeginDefaults() {
  defaults_due_ = false;
  const std::shared_ptr<ClipSet> set = clips;
  if (!set) return;
  for (const std::string& name : set->defaults) {
    const std::shared_ptr<const Clip> clip = set->Find(name);
    // Only an idle layer gets its default, so a clip started since the node was switched on is
    // kept.
    if (CurrentState(clip->layer).name.empty()) Begin(name, 0, 0, clip->keep);
  }
}

void Animator::Rebind() {
  StopLayers();
  parameters_.clear();
  rig_.Reset();
  BeginDefaults();
}

void Animator::Show(Layer& layer) {
  const Clip& clip = *layer.clip;
  const bool ended = !clip.loop && layer.played + kTimeSlack >= clip.length;
  rig_.Apply(clip, ended ? clip.length : clip.TimeAt(layer.played, clip.loop),
             layer.faded < layer.fadeSeconds ? layer.faded / layer.fadeSeconds : 1);
}

// A held layer keeps its time. It is shown again only while another layer moves, which may blend over it.
void Animator::Advance(float seconds, bool covered) {
  if (defaults_due_) BeginDefaults();
  if (clips && !clips->transitions.empty()) TakeTransitions();
  // A negative speed stands still instead of playing backwards.
  seconds = std::max(seconds * speed, 0.f);
  const auto held = [&](const Layer& layer) { return covered && Endless(layer); };
  const bool moving =
      std::ranges::any_of(layers_, [&](const Layer& layer) { return layer.running && !held(layer); });
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (held(layers_[i])) {
      if (moving) Show(layers_[i]);
      continue;
    }
    // Time also runs on for a layer that has ended, which is how its normalised time passes 1.
    layers_[i].played += seconds;
    if (layers_[i].running) Step(layers_[i], seconds);
  }
}

void Animator::Step(Layer& layer, float seconds) {
  // A copy, because a Begin during the step replaces the layer's own pointer.
  const std::shared_ptr<const Clip> clip = layer.clip;
  const unsigned changes = layer.changes;
  layer.faded += seconds;
  Show(layer);
  if (layer.changes != changes) return;

  const double reached = layer.played + kTimeSlack;
  // The cue mark moves on before any cue runs; set afterwards, it would overwrite that of a clip a
  // listener had just started.
  clip->ForEachCue(std::exchange(layer.cued, reached), reached, clip->loop, [&](const ClipCue& cue) {
    cue.kind == ClipCue::Kind::Event ? eventRaised.EmitGuarded(cue.name, cue.value)
                                     : ClipRig::Perform(GetNode(), cue);
    return layer.changes == changes;
  });
  if (layer.changes != changes || clip->loop || reached < clip->length) return;
  // A clip shorter than its fade keeps running, held at its end, until it has faded in.
  layer.running = layer.faded < layer.fadeSeconds;
  if (!clip->next.empty()) Begin(clip->next, 0, 0, true);
}

void Animator::TakeTransitions() {
  const std::shared_ptr<ClipSet> set = clips;
  for (const ClipSet::Transition& transition : set->transitions) {
    const std::string_view current = CurrentState(set->Find(transition.to)->layer).name;
    // An empty `from` matches whatever plays, except the target itself, which would otherwise
    // restart.
    if (transition.from.empty() ? current == transition.to : current != transition.from) continue;
    // A parameter never set is created here as 0, so it satisfies a whenZero transition.
    Parameter& parameter = parameters_[transition.parameter];
    if ((parameter.value == 0) != transition.whenZero) continue;
    if (parameter.trigger) parameter.value = 0;
    return CrossFade(transition.to, transition.fade);
  }
}

void Animator::SetParameter(std::string_view name, float value, bool trigger) {
  parameters_[std::string(name)] = {value, trigger};
}

float Animator::ClipLength(std::string_view name, float otherwise) const {
  const std::shared_ptr<const Clip> clip = clips ? clips->Find(name) : nullptr;
  return clip && clip->length > 0 ? clip->length : otherwise;
}

Animator::State Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= std::ssize(layers_) || layers_[layer].name.empty()) return {};
  const Layer& current = layers_[layer];
  const float length = current.clip->length;
  return {current.name, length, length > 0 ? static_cast<float>(current.played / length) : 1,
          current.faded < current.fadeSeconds};
}

}  // namespace purlwick
