// Small values kept between runs, by key, in one file of the persistent data folder. Changes live
// in memory until Save, which replaces the file atomically.
#pragma once

#include <string>
#include <string_view>

namespace purlwick {

class StoredSettings {
 public:
  // A key holds a text or an integer. Reading it as the other kind gives the fallback.
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

  // Writes the file if anything changed. A failure is logged, and the next Save tries again.
  static void Save();

  // Forgets unsaved changes, as the end of the process would. Moving the persistent data folder
  // does the same.
  static void Reload();
};

}  // namespace purlwick
