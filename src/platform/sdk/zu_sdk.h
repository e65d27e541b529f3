// Facts about the device and the install.
#pragma once

#include <string>

namespace purlwick {

class ZuSDK {
 public:
  static bool IsNetworkOk();
  static std::string GetAppName();
  // Whether the install came from paid advertising.
  static bool IsBuyUser();
};

}  // namespace purlwick
