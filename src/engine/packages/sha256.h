// SHA-256 digests, as 64 lower-case hexadecimal digits.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace purlwick {

std::string Sha256(std::string_view bytes);
// Empty when the file cannot be read.
std::string Sha256OfFile(const std::filesystem::path& file);

}  // namespace purlwick
