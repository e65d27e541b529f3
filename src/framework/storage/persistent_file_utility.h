// Plain file access inside the save folder, "SaveData" in the persistent data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace purlwick {

// All but FullPath throw std::filesystem::filesystem_error when the file system refuses.
class PersistentFileUtility {
 public:
  static std::filesystem::path FullPath(std::string_view path);

  // The default is for a file that does not exist.
  static std::string LoadFile(std::string_view path, std::string_view default_value = "");
  // Either the old content survives or all of the new.
  static void SaveFile(std::string_view path, std::string_view content, bool append = false);
  static void DeleteFile(std::string_view path);
  static void DeleteAllFile();

  // Keeps a file that is about to be replaced as "<name>.damaged", numbered when that name holds
  // something else, and gives the copy's path. A file that cannot even be read is moved there.
  static std::filesystem::path SetAside(std::string_view path);
};

}  // namespace purlwick
