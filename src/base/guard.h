// Two small tools for code that must go on: clean-up on every way out, and calls whose failure is
// logged instead of passed up.
#pragma once

#include <utility>

namespace purlwick {

// Runs a function when the scope ends, also when a routine is stopped inside it.
template <class F>
class [[nodiscard]] Finally {
 public:
  explicit Finally(F action) : action_(std::move(action)) {}
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;
  ~Finally() { action_(); }

 private:
  F action_;
};

// Writes the exception being handled to the console.
void LogCurrentException();

// Runs the action; if it throws, logs the exception and answers false.
template <class F>
bool Guarded(F&& action) {
  try {
    action();
    return true;
  } catch (...) {
    LogCurrentException();
    return false;
  }
}

}  // namespace purlwick
