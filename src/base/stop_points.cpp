#include "base/stop_points.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>

namespace purlwick {
namespace {

std::atomic<int> passes{0};
// A counted stop point counts only from the first RestartStopCount.
std::atomic<bool> counting{false};

}  // namespace

void StopPoint(std::string_view name) {
  // Read each time, so that a test may set it in a child process it forks.
  const char* variable = std::getenv("PURLWICK_STOP_AT");
  if (!variable) return;
  std::string_view wanted = variable;
  const size_t hash = wanted.rfind('#');
  if (hash == std::string_view::npos) {
    if (name == wanted) std::raise(SIGKILL);
    return;
  }
  const std::string_view digits = wanted.substr(hash + 1);
  int count = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), count).ec != std::errc{}) return;
  if (counting && name == wanted.substr(0, hash) && passes.fetch_add(1) + 1 == count) std::raise(SIGKILL);
}

void RestartStopCount() {
  passes = 0;
  counting = true;
}

}  // namespace purlwick
