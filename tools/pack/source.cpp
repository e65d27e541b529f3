/*
 * Reads source files and writes results, with failures thrown as exceptions: ContentError for a
 * missing or misnamed source, runtime_error when reading or writing fails.
 */
#include "source.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "base/files.h"

namespace purlwick::pack {

std::string SourceFile::Read() const {
  if (!std::filesystem::is_regular_file(path)) throw ContentError(At(), "no such file");
  return ReadWhole(path);
}

std::string SourceFile::Stem(std::string_view suffix) const {
  if (!name.ends_with(suffix)) throw ContentError(At(), "files here must end in " + std::string(suffix));
  return name.substr(0, name.size() - suffix.size());
}

std::string FolderOf(std::string_view address) {
  // "a/b/c" gives "a/b"; an address without a slash gives an empty string.
  const auto slash = address.rfind('/');
  return std::string(address.substr(0, slash == std::string_view::npos ? 0 : slash));
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) throw std::runtime_error("cannot read " + path.string());
  return std::move(*bytes);
}

void WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  static std::atomic<int> writes;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // The process id and the counter keep writers of the same path, in other threads or processes,
  // out of each other's partial files.
  const std::string partial = path.string() + "." + std::to_string(getpid()) + "-" + std::to_string(++writes);
  std::ofstream stream(partial, std::ios::binary);
  stream.write(bytes.data(), std::ssize(bytes));
  // Closing flushes the buffer, so a full disk may show only in the check after it.
  stream.close();
  if (!stream) throw std::runtime_error("cannot write " + path.string());
  // Renaming within one folder replaces the target in a single step, so readers do not see half a
  // file.
  std::filesystem::rename(partial, path);
}

}  // namespace purlwick::pack
