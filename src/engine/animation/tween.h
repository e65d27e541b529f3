// Values that move over time, and sequences of them. A Tween is a handle to a pooled record: free to
// copy, safe to keep, and inert once its tween has ended.
//
//   Tween::Scale(badge, 1.3f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { Settle(); });
//   co_await Tween::Sequence(this).Append(Tween::Move(key, lock, 0.4f)).Join(Tween::Fade(image, 0, 0.4f));
//
// A tween starts at the next tween update, reads its starting value then, eases OutQuad on scaled time,
// and is dropped, with its callbacks, when its owner dies.
#pragma once

#include <cstdint>
#include <functional>

#include "base/math.h"
#include "base/ref.h"
#include "base/task.h"
#include "engine/animation/ease.h"

namespace purlwick {

class Node;

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  using Callback = std::function<void()>;
  static constexpr int kForever = -1;

  // Any value, handed to `set` at every step.
  static Tween Value(Owner owner, float from, float to, float seconds, std::function<void(float)> set);
  static Tween Value(Owner owner, Color from, Color to, float seconds, std::function<void(Color)> set);
  static Tween DelayedCall(Owner owner, float seconds, Callback action);
  static Tween Sequence(Owner owner);

  // Owned by the node. Move is in the world, MoveLocal from the parent's pivot, MoveAnchored from the
  // anchors.
  static Tween Move(Ref<Node> node, Vec2 to, float seconds);
  static Tween MoveLocal(Ref<Node> node, Vec2 to, float seconds);
  static Tween MoveLocalX(Ref<Node> node, float to, float seconds);
  static Tween MoveLocalY(Ref<Node> node, float to, float seconds);
  static Tween MoveAnchored(Ref<Node> node, Vec2 to, float seconds);
  static Tween MoveAnchoredX(Ref<Node> node, float to, float seconds);
  static Tween MoveAnchoredY(Ref<Node> node, float to, float seconds);
  static Tween Scale(Ref<Node> node, Vec2 to, float seconds);
  static Tween Scale(Ref<Node> node, float to, float seconds) { return Scale(node, Vec2{to, to}, seconds); }
  static Tween ScaleX(Ref<Node> node, float to, float seconds);
  // Through every angle between: 0 to 720 turns twice.
  static Tween Rotate(Ref<Node> node, float degrees, float seconds);

  // Owned by the object: a reference, pointer or Ref to anything with a `color` (or, to fade, an `alpha`).
  static Tween Fade(auto&& object, float alpha, float seconds);
  static Tween Tint(auto&& object, Color color, float seconds);

  // Settings, to be made before the tween starts or is put in a sequence.
  Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
  Tween SetDelay(float seconds) const;
  // `count` passes in all, or kForever.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  Tween SetUnscaled(bool unscaled = true) const;
  // The goal is added to the starting value.
  Tween SetRelative() const;
  // Starts from this value, which is shown at once.
  Tween From(float value) const { return StartAt({value, value, value, value}); }
  // What KillAll finds it by; at first its owner.
  Tween SetTarget(Owner target) const;
  // A second owner: the tween is dropped when either dies.
  Tween SetLink(Owner link) const;

  // Each replaces the callback set before. Callbacks may kill, complete or start any tween.
  Tween OnStart(Callback action) const;
  Tween OnUpdate(Callback action) const;
  Tween OnStepComplete(Callback action) const;
  Tween OnComplete(Callback action) const;
  // Once, when the tween is killed or after it completes.
  Tween OnKill(Callback action) const;
  // The same, and also when the tween's own owner died, so long as `listener` lives.
  Tween OnKill(Owner listener, Callback action) const;

  // For sequences. A part runs on the sequence's clock, ends with it, and is not found by KillAll.
  Tween Append(Tween part) const;
  // Starts together with what was appended last.
  Tween Join(Tween part) const;
  Tween Insert(float at, Tween part) const;
  Tween AppendInterval(float seconds) const;
  Tween AppendCallback(Callback action) const;
  Tween InsertCallback(float at, Callback action) const;

  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Of all passes, without the delay; 0 once it has ended.
  float Duration() const;
  bool operator==(const Tween&) const = default;

  // Completing jumps to the end, running every callback on the way. An endless tween has no end to jump to.
  void Kill(bool complete = false) const;
  void Complete() const;

  // Answers how many there were.
  static int KillAll(Owner target, bool complete = false);
  static bool IsTweening(Owner target);
  static int ActiveCount();

  // Awaiting waits until the tween has ended in any way.
  bool await_ready() const { return !IsActive(); }
  template <class Caller>
  void await_suspend(std::coroutine_handle<Caller> caller) const {
    Park(caller.promise());
  }
  void await_resume() const {}

  // For the loop: one step of every tween, and dropping them all without a callback.
  static void UpdateAll();
  static void KillEverything();

 private:
  friend struct TweenState;

  // Numbers, points and colours all travel as four channels.
  using Channels = Color;
  using Getter = std::function<Channels()>;
  using Setter = std::function<void(Channels)>;

  static Tween Create(Owner owner, Getter get, Setter set, Channels to, float seconds);
  template <auto Get, auto Set>
  static Tween OfNode(Ref<Node> node, Vec2 to, float seconds);
  template <auto Get, auto Set, int Axis>
  static Tween OfNodeAxis(Ref<Node> node, float to, float seconds);
  Tween StartAt(Channels value) const;
  void Park(detail::Frame& frame) const;

  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

namespace detail {

template <class T>
Ref<T> AsRef(Ref<T> object) {
  return object;
}
template <class T>
Ref<T> AsRef(T* object) {
  return object;
}
template <std::derived_from<Tracked> T>
Ref<T> AsRef(T& object) {
  return object;
}

float& AlphaOf(auto& object) {
  if constexpr (requires { object.color; }) {
    return object.color.a;
  } else {
    return object.alpha;
  }
}

}  // namespace detail

Tween Tween::Fade(auto&& object, float alpha, float seconds) {
  const auto ref = detail::AsRef(object);
  return Create(
      ref, [ref] { return Channels{detail::AlphaOf(*ref)}; },
      [ref](Channels value) { detail::AlphaOf(*ref) = value.r; }, {alpha}, seconds);
}

Tween Tween::Tint(auto&& object, Color color, float seconds) {
  const auto ref = detail::AsRef(object);
  return Create(
      ref, [ref] { return ref->color; }, [ref](Color value) { ref->color = value; }, color, seconds);
}

}  // namespace purlwick
