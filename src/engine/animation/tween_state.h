// The record behind a Tween handle, and how it steps. Private to the tween sources; the pool owns them.
#pragma once

#include <optional>
#include <vector>

#include "engine/animation/tween.h"

namespace purlwick {

struct TweenState {
  struct Part {
    double start = 0;
    TweenState* tween = nullptr;
  };

  static TweenState& Acquire(Owner owner);
  // Null once the tween has ended.
  static TweenState* Find(Tween handle);
  Tween Handle() const;

  // False when it has ended or lost an owner.
  bool Running() const { return !ended && owner.Alive() && link.Alive(); }
  double TotalDuration() const;

  void Adopt(double start, TweenState& part);
  // Moves, in either direction, to a time counted from the end of the delay. Before 0 is not yet begun.
  void Seek(double time);
  void End();

  std::uint32_t index = 0;
  std::uint32_t generation = 1;
  bool ended = false;
  bool started = false;
  bool completed = false;
  bool unscaled = false;
  bool relative = false;
  bool nested = false;
  bool hurrying = false;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  int loops = 1;
  int pass = 0;
  float overshoot = kDefaultOvershoot;
  double duration = 0;
  double delay = 0;
  double elapsed = 0;
  Owner owner;
  Owner link = Owner::Forever();
  Owner target;

  Tween::Channels from;
  Tween::Channels to;
  Tween::Getter get;
  Tween::Setter set;

  // In order of start.
  std::vector<Part> parts;
  double lastAppended = 0;
  double shown = -1;

  Tween::Callback onStart;
  Tween::Callback onUpdate;
  Tween::Callback onStepComplete;
  Tween::Callback onComplete;
  Tween::Callback onKill;
  std::optional<Owner> killListener;
  detail::WaitList waiting;

 private:
  void Begin();
  void Show(double time);
  void ShowParts(double time);
  void AdvanceParts(double time);
  void Call(const Tween::Callback& action) const;
};

}  // namespace purlwick
