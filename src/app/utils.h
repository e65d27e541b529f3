// Two small questions about the running app.
#pragma once

#include "engine/input/input.h"
#include "engine/storage/application.h"

namespace purlwick {

struct Utils {
  // Exactly one finger is on the screen, and it came down in this frame.
  static bool MouseDown() {
    return Input::Touches().size() == 1 && Input::Touches()[0].phase == TouchPhase::Began;
  }
};

struct DebugBuildInfo {
  static std::string GetDisplayText() { return "版本 " + Application::Version() + " / BUILD_NUMBER 未注入"; }
};

}  // namespace purlwick
