// Remote A/B values, read one key at a time over the bridge.
#pragma once

#include <string>

#include "base/signal.h"

namespace purlwick {

class ZuAb {
 public:
  static void Init();

  // Runs whenever the native side has loaded or updated its values.
  [[nodiscard]] static Connection AddAbListener(std::function<void()> listener);

  // The default stands in when the service has no value, which it says with -1 or an empty text.
  static int GetAbIntValue(const std::string& key, int default_value);
  static float GetAbFloatValue(const std::string& key, float default_value);
  static std::string GetAbStringValue(const std::string& key, const std::string& default_value);
  static bool GetAbBooleanValue(const std::string& key);

  static void SetABGroupId(int group_id);
  // Marks the player as exposed to the experiment.
  static void SetABTestDyeing(const std::string& param_key);
};

}  // namespace purlwick
