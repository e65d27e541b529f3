/*
 * Holds the one NativeServices record, built on first use.
 */
#include "platform/device/native_services.h"

namespace purlwick {

NativeServices& NativeServices::Current() {
  static NativeServices services;
  return services;
}

}  // namespace purlwick
