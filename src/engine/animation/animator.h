// Plays the clips of a `.clips` file on the nodes below its own, by name.
//
//   animator.Play("come");
//   co_await Delay(animator.ClipLength("come", 0.5f));
//
// A clip that has ended holds still without writing, so code may move its nodes again.
#pragma once

#include <deque>

#include "base/signal.h"
#include "engine/animation/clip_rig.h"
#include "engine/animation/clip_set.h"
#include "engine/scene/component.h"

namespace purlwick {

class Animator : public Component {
 public:
  // What a layer is playing. The normalised time goes on past 1.
  struct State {
    std::string_view name;
    float length = 0;
    float normalizedTime = 0;
    bool fading = false;
  };

  // Starts a clip on its own layer and shows that moment at once. An unknown name does nothing.
  void Play(std::string_view name, float normalizedTime = 0) { CrossFade(name, 0, normalizedTime); }
  void CrossFade(std::string_view name, float seconds, float normalizedTime = 0);
  // Returns everything to rest, finds the nodes afresh and starts the default clips.
  void Rebind();
  // Steps the animator by hand. Each frame it steps itself, holding still beneath a sheet the layers that
  // loop for ever and raise no event anyone hears (AmbientHold).
  void Advance(float seconds) { Advance(seconds, false); }

  bool HasState(std::string_view name) const { return clips && clips->Find(name); }
  // `otherwise` for an unknown clip or one without length.
  float ClipLength(std::string_view name, float otherwise = 0) const;
  // With an empty name when the layer plays nothing.
  State CurrentState(int layer = 0) const;

  // Parameters of the file's transitions. A trigger is cleared by the transition it causes.
  void SetTrigger(std::string_view name) { SetParameter(name, 1, true); }
  void SetBool(std::string_view name, bool value) { SetParameter(name, value, false); }
  void SetInteger(std::string_view name, int value) { SetParameter(name, static_cast<float>(value), false); }
  void SetFloat(std::string_view name, float value) { SetParameter(name, value, false); }

  void LateUpdate() override;

  std::shared_ptr<ClipSet> clips;
  float speed = 1;
  bool unscaledTime = false;
  // A clip's event, with its name and number.
  Signal<const std::string&, int> eventRaised;

  PURLWICK_FIELDS(Animator, clips, speed, unscaledTime)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Layer {
    std::string name;
    std::shared_ptr<const Clip> clip;
    double played = 0;
    double cued = -1;
    float fadeSeconds = 0;
    float faded = 0;
    bool running = false;
    // Counts the starts and stops, so that a step can tell when a listener has made one.
    unsigned changes = 0;
  };
  struct Parameter {
    float value = 0;
    bool trigger = false;
  };

  void Advance(float seconds, bool covered);
  // A layer that nothing waits on: it loops, has faded in and raises no event anyone hears.
  bool Endless(const Layer& layer) const;
  void Begin(std::string_view name, float fadeSeconds, float normalizedTime, bool keep);
  void BeginDefaults();
  void Show(Layer& layer);
  void Step(Layer& layer, float seconds);
  void StopLayers();
  void TakeTransitions();
  void SetParameter(std::string_view name, float value, bool trigger);

  ClipRig rig_;
  std::deque<Layer> layers_;
  std::map<std::string, Parameter, std::less<>> parameters_;
  bool defaults_due_ = false;
};

}  // namespace purlwick
