// The one coroutine type, for frame-stepped routines and awaitable operations alike.
//
//   Task<> Toast::Fade(float seconds) {     // parameters by value; never a capturing lambda
//     co_await Delay(seconds);
//     Hide();
//   }
//   fade_ = StartRoutine(this, Fade(2));    // runs at once up to its first wait
//
// A task runs when it is awaited or started. A routine is never resumed after its owner has gone or it
// was stopped, even by itself: its frames unwind instead, running their destructors. A member coroutine
// of a Tracked object is also never resumed after that object has gone; whoever awaits it then gets
// OperationCancelled. The waits are in scheduler.h. Main thread only.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "base/cancellation.h"
#include "base/ref.h"

namespace purlwick {

template <class T = void>
class Task;

namespace detail {

struct RoutineState;

struct Frame {
  Frame() = default;
  // The compiler offers a coroutine's arguments here; the first of a member function is its object.
  template <class Self>
    requires std::derived_from<std::remove_cvref_t<Self>, Tracked>
  Frame(Self& object, auto&...) : self(object) {}

  struct Return : std::suspend_always {
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> done) noexcept {
      done.promise().ReturnToCaller();
    }
  };
  std::suspend_always initial_suspend() noexcept { return {}; }
  Return final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }

  void Call(Frame& callee);
  void ReturnToCaller();

  std::coroutine_handle<> handle;
  RoutineState* routine = nullptr;
  Frame* caller = nullptr;
  Owner self = Owner::Forever();
  std::exception_ptr error;
};

template <class T>
struct Promise : Frame {
  using Frame::Frame;
  Task<T> get_return_object();
  template <class U = T>
  void return_value(U&& value) {
    result.emplace(std::forward<U>(value));
  }
  std::optional<T> result;
};

template <>
struct Promise<void> : Frame {
  using Frame::Frame;
  Task<void> get_return_object();
  void return_void() {}
};

// Routines parked until something happens.
class WaitList {
 public:
  void Park(Frame& frame);
  // Resumes them at once, in the order they came.
  void WakeAll();

 private:
  std::vector<std::pair<std::weak_ptr<RoutineState>, uint64_t>> parked_;
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;

  explicit Task(promise_type& promise) : promise_(&promise) {
    promise.handle = std::coroutine_handle<promise_type>::from_promise(promise);
  }
  Task(Task&& other) noexcept : promise_(std::exchange(other.promise_, nullptr)) {}
  Task& operator=(Task other) noexcept {
    std::swap(promise_, other.promise_);
    return *this;
  }
  ~Task() {
    if (promise_) promise_->handle.destroy();
  }

  // A task can be awaited once. For several awaiters start it, or use a CompletionSource.
  bool await_ready() const { return false; }
  template <class Caller>
  void await_suspend(std::coroutine_handle<Caller> caller) {
    caller.promise().Call(*promise_);
  }
  T await_resume() {
    if (promise_->error) std::rethrow_exception(promise_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*promise_->result);
  }

  detail::Frame& Release() { return *std::exchange(promise_, nullptr); }

 private:
  promise_type* promise_;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
  return Task<T>(*this);
}
inline Task<void> detail::Promise<void>::get_return_object() { return Task<void>(*this); }

// A handle to a started task. Dropping the handle does not stop the routine.
class Routine {
 public:
  Routine() = default;
  explicit Routine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  // From inside the routine itself, it goes on to its next wait and unwinds there.
  void Stop();

  // Awaiting waits until the routine has ended in any way.
  bool await_ready() const { return !IsRunning(); }
  template <class Caller>
  void await_suspend(std::coroutine_handle<Caller> caller) const {
    Park(caller.promise());
  }
  void await_resume() const {}

 private:
  void Park(detail::Frame& frame) const;

  std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {
Routine Start(Owner owner, Frame& root);
}

// An exception that leaves the task is logged. A result is dropped.
template <class T>
Routine StartRoutine(Owner owner, Task<T> task) {
  return detail::Start(owner, task.Release());
}

void StopRoutines(Owner owner);

// A result that arrives later, from a callback for instance. Copies share it, any number of routines may
// await it, and they resume inside the call that completes it. Only the first completion counts.
template <class T = void>
class CompletionSource {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

 public:
  bool IsCompleted() const { return state_->result || state_->error; }

  bool SetResult(Value value = {}) const {
    if (IsCompleted()) return false;
    state_->result.emplace(std::move(value));
    return Wake();
  }
  bool SetException(std::exception_ptr error) const {
    if (IsCompleted()) return false;
    state_->error = std::move(error);
    return Wake();
  }

  // The awaiter is a copy, so the source itself may be replaced or destroyed during the wait.
  auto operator co_await() const { return Awaiter{state_}; }

 private:
  struct State {
    std::optional<Value> result;
    std::exception_ptr error;
    detail::WaitList waiting;
  };

  struct Awaiter {
    bool await_ready() const { return state->result || state->error; }
    template <class Caller>
    void await_suspend(std::coroutine_handle<Caller> caller) const {
      state->waiting.Park(caller.promise());
    }
    T await_resume() const {
      if (state->error) std::rethrow_exception(state->error);
      if constexpr (!std::is_void_v<T>) return *state->result;
    }
    std::shared_ptr<State> state;
  };

  bool Wake() const {
    const std::shared_ptr<State> state = state_;
    state->waiting.WakeAll();
    return true;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Any awaitable as a task, its result dropped.
template <class Awaitable>
Task<> AsTask(Awaitable awaitable) {
  co_await awaitable;
}

// Run the tasks side by side. The first exception ends the wait and is passed on; tasks still running
// when the wait ends are stopped. WhenAny gives the index of the first to finish.
Task<> WhenAll(std::vector<Task<>> tasks);
Task<int> WhenAny(std::vector<Task<>> tasks);

namespace detail {
std::vector<Task<>> AsTasks(auto... awaitables) {
  std::vector<Task<>> tasks;
  (tasks.push_back(AsTask(std::move(awaitables))), ...);
  return tasks;
}
}  // namespace detail

Task<> WhenAll(auto first, auto second, auto... rest) {
  return WhenAll(detail::AsTasks(std::move(first), std::move(second), std::move(rest)...));
}
Task<int> WhenAny(auto first, auto second, auto... rest) {
  return WhenAny(detail::AsTasks(std::move(first), std::move(second), std::move(rest)...));
}

}  // namespace purlwick
