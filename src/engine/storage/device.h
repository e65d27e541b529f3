// Facts about the device the game runs on. The host fills them in at start-up; the defaults
// describe an ordinary connected phone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/signal.h"

namespace purlwick {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct DeviceFacts {
  std::string platform = "Linux";
  std::string model = "Desktop";
  std::string operating_system = "Linux";
  std::string system_language = "en-US";  // a BCP 47 tag
  int system_memory_mb = 12000;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // Overrides the file system's own answer when set.
  std::optional<std::int64_t> free_storage_bytes;
};

class Device {
 public:
  static DeviceFacts& Facts();

  static bool IsNetworkReachable() { return Facts().reachability != NetworkReachability::NotReachable; }

  // Switches the device's gyroscope on for the rest of the run; false when it has none, as a desktop has not.
  static bool EnableGyroscope();

  // Bytes the application may still write to its persistent data folder. Throws
  // std::filesystem::filesystem_error when the file system does not say.
  static std::int64_t FreeStorageBytes();

  // The system is running short of memory. The host raises it.
  static Signal<>& LowMemory() {
    static Signal<> signal;
    return signal;
  }
};

}  // namespace purlwick
