// Named places where a test can have the process stop dead, as a kill at that very moment would. Tests
// name one in the environment variable PURLWICK_STOP_AT; without it, a stop point does nothing.
//
// "NAME" stops at the first time the point is passed, "NAME#N" at the Nth time since the last
// RestartStopCount (none before the first), so that a test can stop after each of a run of writes in turn.
#pragma once

#include <string_view>

namespace purlwick {

// Kills the process with SIGKILL when PURLWICK_STOP_AT names this point and its count is reached. Any
// thread may pass one.
void StopPoint(std::string_view name);

// Counts the passes of the named point from zero again.
void RestartStopCount();

}  // namespace purlwick
