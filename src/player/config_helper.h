// The one-line way to a number of the constants table.
#pragma once

#include <string_view>

namespace purlwick {

class ConfigHelper {
 public:
  // The first row with exactly this key; the default when there is none or the tables are not loaded.
  static int GetConstTabValueByKey(std::string_view key, int default_value = 0);
};

}  // namespace purlwick
