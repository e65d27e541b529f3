// The desktop's crash reporter. There is no service to send to: an exception that ends the process leaves
// "crash.txt" in the data folder.
#pragma once

#include "platform/device/native_services.h"

namespace purlwick {

class DesktopCrashReporter final : public ICrashReporter {
 public:
  void Start() override;
};

}  // namespace purlwick
