// Whole-file reading and writing, and replacing files so that a kill or a power cut at any moment leaves
// either their old contents or their new.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace purlwick {

// Nothing when the file is absent or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes beside the file, flushes that to the disk and renames it over the file, so that a crash, a power
// cut or a full disk leaves the old contents whole. Creates missing folders. Throws
// std::filesystem::filesystem_error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

struct FileWrite {
  std::filesystem::path path;
  std::string_view contents;
};

// Replaces several files of one folder as one: each new content goes to "<name>.next" and to the disk,
// then `journal` (a file of that folder) is written naming them, which is the moment the set counts as
// written, and then each is renamed over its file. Once FinishFileSet has run after a kill or a power
// cut, either every file holds its new contents or every one its old. Throws
// std::filesystem::filesystem_error; when that happens before the journal is written, nothing has
// changed, and after it, the set is finished by the next call here or by FinishFileSet.
void WriteFilesTogether(std::span<const FileWrite> files, const std::filesystem::path& journal);

// Finishes the set that `journal` names, when there is one, and removes every "<name>.next" of its folder
// that belongs to no set. Gives the names of the files it finished. A journal that does not read as one
// is taken for an unfinished set. Throws std::filesystem::filesystem_error.
std::vector<std::string> FinishFileSet(const std::filesystem::path& journal);

}  // namespace purlwick
