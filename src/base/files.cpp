#include "base/files.h"

#include <cerrno>
#include <cstdio>

#include "base/guard.h"

namespace purlwick {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  const Finally close([&] { std::fclose(file); });
  std::string contents;
  char block[1 << 16];
  while (const size_t count = std::fread(block, 1, sizeof block, file)) contents.append(block, count);
  if (std::ferror(file)) return std::nullopt;
  return contents;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const std::string temporary = path.string() + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  bool written = file != nullptr;
  if (file) {
    written = contents.empty() || std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    written = std::fclose(file) == 0 && written;
  }
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return;
  const std::error_code cause(errno, std::generic_category());
  std::remove(temporary.c_str());
  throw std::filesystem::filesystem_error("cannot write", path, cause);
}

}  // namespace purlwick
