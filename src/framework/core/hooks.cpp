#include "framework/core/hooks.h"

namespace purlwick {

FrameworkHooks& FrameworkHooks::Current() {
  static FrameworkHooks hooks;
  return hooks;
}

}  // namespace purlwick
