// Named places where a test can have the process stop dead, as a kill at that very moment would. Tests
// name one in the environment variable PURLWICK_STOP_AT; without it, a stop point does nothing.
#pragma once

#include <string_view>

namespace purlwick {

// Kills the process with SIGKILL when PURLWICK_STOP_AT holds exactly this name.
void StopPoint(std::string_view name);

}  // namespace purlwick
