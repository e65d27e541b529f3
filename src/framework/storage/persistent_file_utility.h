// Plain file access inside the save folder, "SaveData" in the persistent data folder.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/files.h"

namespace purlwick {

// All but FullPath, FinishInterruptedSave and SaveFolderProblem throw std::filesystem::filesystem_error when
// the file system refuses.
class PersistentFileUtility {
 public:
  // No record comes near it: a larger file is damaged (or no file, such as a link to a device).
  static constexpr std::size_t kMostFileBytes = 8 << 20;

  static std::filesystem::path FullPath(std::string_view path);
  // Names the files being replaced together, while they are.
  static std::filesystem::path JournalPath();

  // Why the save folder cannot be searched (no permission, a loop of links), or empty when it can or is
  // not there yet.
  static std::string SaveFolderProblem();

  // The default is for a file that does not exist. While a set that counts as written cannot be finished
  // (a read-only folder), its files are read from the set; while its journal cannot be read, none is. A file
  // larger than kMostFileBytes is refused.
  static std::string LoadFile(std::string_view path, std::string_view default_value = "");
  // Either the old content survives or all of the new.
  static void SaveFile(std::string_view path, std::string_view content, bool append = false);
  // Files by path and content, replaced as one: after a kill at any moment, the next start finds all of
  // the new contents or none (FinishInterruptedSave).
  static void SaveFilesTogether(std::span<const std::pair<std::string, std::string>> files);
  // Once at start, before any file is read: finishes the set that a kill cut short after it counted as
  // written, or throws away the one cut short before, or sets aside one that cannot be finished.
  static FinishedFileSet FinishInterruptedSave();
  static void DeleteFile(std::string_view path);
  static void DeleteAllFile();

  // Keeps a file that is about to be replaced as "<name>.damaged", numbered when that name holds
  // something else, and gives the copy's path. A file that cannot even be read is moved there, unless it is
  // only out of reach for now (ReadFailure::OutOfReach): that one is no damage, and stays.
  static std::filesystem::path SetAside(std::string_view path);
};

}  // namespace purlwick
