#include "framework/core/hooks.h"

namespace purlwick {

FrameworkHooks& Hooks() {
  static FrameworkHooks hooks;
  return hooks;
}

}  // namespace purlwick
