// Runs frames from a test until something has happened.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>

#include "base/scheduler.h"
#include "engine/scene/scene.h"

namespace purlwick::test {

// Throws when it has not happened after a minute of real time.
inline void StepUntil(const std::function<bool()>& happened, double frameSeconds = 1.0 / 60) {
  const double deadline = SteadySeconds() + 60;
  while (!happened()) {
    if (SteadySeconds() > deadline) throw std::runtime_error("gave up waiting");
    Scene::Step(frameSeconds);
  }
}

template <class T, class Awaitable>
Task<> Deliver(Awaitable awaitable, std::optional<T>* result, std::exception_ptr* error) {
  try {
    result->emplace(co_await awaitable);
  } catch (...) {
    *error = std::current_exception();
  }
}

// The result of a Task<T> or a CompletionSource<T>. Its exception is passed on.
template <template <class> class Awaitable, class T>
T Await(Awaitable<T> awaitable, double frameSeconds = 1.0 / 60) {
  std::optional<T> result;
  std::exception_ptr error;
  const Lifetime waiting;
  StartRoutine(waiting, Deliver(std::move(awaitable), &result, &error));
  StepUntil([&] { return result || error; }, frameSeconds);
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

}  // namespace purlwick::test
