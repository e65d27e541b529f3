// Asks an address-echo service for the device's public address.
#pragma once

#include <functional>
#include <string>

#include "base/task.h"

namespace purlwick {

class IPAddressUtility {
 public:
  // A URL that answers a GET with the caller's address as its whole body. None is set by default.
  static inline std::string Endpoint;

  // Hands over the body as it came. A failure is logged, and the callback is not called.
  static Task<> GetExternalIPAddress(std::function<void(const std::string&)> callback);
};

}  // namespace purlwick
