/*
 * Holds the shared hooks and start-up flags, each built on first use.
 */
#include "platform/hooks.h"

namespace purlwick {

PlatformHooks& PlatformHooks::Current() {
  static PlatformHooks hooks;
  return hooks;
}

StartupFlags& StartupFlags::Current() {
  static StartupFlags flags;
  return flags;
}

}  // namespace purlwick
