// Whole-file reading and writing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace purlwick {

// Nothing when the file is absent or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes beside the file and renames over it, so that a crash or a full disk leaves the old contents
// whole. Creates missing folders. Throws std::filesystem::filesystem_error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace purlwick
