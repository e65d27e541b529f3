#include "base/stop_points.h"

#include <csignal>
#include <cstdlib>

namespace purlwick {

void StopPoint(std::string_view name) {
  // Read each time, so that a test may set it in a child process it forks.
  const char* wanted = std::getenv("PURLWICK_STOP_AT");
  if (wanted && name == wanted) std::raise(SIGKILL);
}

}  // namespace purlwick
