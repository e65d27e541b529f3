// Playing a clip that is not there does nothing, so that broken content cannot stop the game. Tools listen
// here in order to fail on it.
#pragma once

#include <string>
#include <string_view>

#include "base/signal.h"

namespace purlwick {

// With a description of what was asked for, and of where.
inline Signal<const std::string&>& MissingClipReported() {
  static Signal<const std::string&> signal;
  return signal;
}

inline void ReportMissingClip(std::string_view name, std::string_view where) {
  MissingClipReported().Emit("no clip \"" + std::string(name) + "\" in " + std::string(where));
}

}  // namespace purlwick
