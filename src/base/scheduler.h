// What routines wait for, and the two calls by which the loop resumes them.
#pragma once

#include <functional>

#include "base/task.h"
#include "base/time.h"

namespace purlwick {

// A wait that the scheduler looks at once a frame. With a cancelled token it throws OperationCancelled.
struct [[nodiscard]] Wait {
  enum class Kind { Scaled, Real, Condition, EndOfFrame };

  bool await_ready() const { return token.IsCancelled() || (kind == Kind::Condition && condition()); }
  template <class Caller>
  void await_suspend(std::coroutine_handle<Caller> caller) {
    Begin(caller.promise());
  }
  void await_resume() const { token.ThrowIfCancelled(); }
  void Begin(detail::Frame& frame);

  Kind kind = Kind::Scaled;
  double seconds = 0;
  std::function<bool()> condition;
  CancellationToken token;
};

// Delays end in a later frame, however short they are.
inline Wait Delay(double seconds, CancellationToken token = {}) {
  return {Wait::Kind::Scaled, seconds, nullptr, std::move(token)};
}
inline Wait DelayRealtime(double seconds, CancellationToken token = {}) {
  return {Wait::Kind::Real, seconds, nullptr, std::move(token)};
}
inline Wait NextFrame(CancellationToken token = {}) { return Delay(0, std::move(token)); }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
// Does not wait when the condition already holds.
inline Wait WaitUntil(std::function<bool()> condition, CancellationToken token = {}) {
  return {Wait::Kind::Condition, 0, std::move(condition), std::move(token)};
}

// Calls the action after a scaled delay, unless the owner has gone by then.
Routine After(Owner owner, double seconds, std::function<void()> action);

class Scheduler {
 public:
  // Delivers the worker pool's results, then resumes the routines whose wait is over, oldest first.
  static void Update();
  static void EndFrame();
  // A whole frame, for code that runs without the engine.
  static void Step(double elapsedSeconds = 1.0 / 60);

  static size_t RoutineCount();
  static void StopAll();
};

}  // namespace purlwick
