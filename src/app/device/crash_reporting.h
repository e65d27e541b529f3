// The delayed start of the device's crash reporter, which keeps it out of the way of the first frames.
#pragma once

#include "base/task.h"

namespace purlwick {

Task<> StartCrashReporting();

}  // namespace purlwick
