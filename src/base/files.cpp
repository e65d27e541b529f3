#include "base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/guard.h"
#include "base/stop_points.h"
#include "base/strings.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNext = ".next";

[[noreturn]] void Fail(const fs::path& path, int error) {
  throw fs::filesystem_error("cannot write", path, std::error_code(error, std::generic_category()));
}

// Writes the file and has the disk hold it before this returns. False, with errno set, on failure.
bool WriteDurably(const std::string& path, std::string_view contents) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return false;
  bool written = true;
  for (size_t done = 0; written && done < contents.size();) {
    const ssize_t count = ::write(file, contents.data() + done, contents.size() - done);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) done += static_cast<size_t>(count);
  }
  // A full disk may only show itself here.
  written = written && ::fsync(file) == 0;
  const int error = written ? 0 : errno;
  if (::close(file) != 0 && written) return false;
  if (!written) errno = error;
  return written;
}

// So that renames in it survive a power cut. A file system that cannot do it has nothing to flush.
void FlushFolder(const fs::path& folder) {
  const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

fs::path Next(const fs::path& path) { return path.string().append(kNext); }

void Rename(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) Fail(to, errno);
}

// A name of a file beside the journal, or nothing for a line that is not one.
std::optional<std::vector<std::string>> ReadJournal(const std::string& text) {
  if (!text.ends_with('\n')) return std::nullopt;
  std::vector<std::string> names = Split(text.substr(0, text.size() - 1), '\n');
  for (const std::string& name : names) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
      return std::nullopt;
  }
  return names;
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  const Finally close([&] { std::fclose(file); });
  std::string contents;
  char block[1 << 16];
  while (const size_t count = std::fread(block, 1, sizeof block, file)) contents.append(block, count);
  if (std::ferror(file)) return std::nullopt;
  return contents;
}

void WriteFileAtomically(const fs::path& path, std::string_view contents) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  const std::string temporary = path.string() + ".tmp";
  if (WriteDurably(temporary, contents) && std::rename(temporary.c_str(), path.c_str()) == 0) {
    FlushFolder(path.parent_path());
    return;
  }
  const int error = errno;
  std::remove(temporary.c_str());
  Fail(path, error);
}

void WriteFilesTogether(std::span<const FileWrite> files, const fs::path& journal) {
  const fs::path folder = journal.parent_path();
  if (!folder.empty()) fs::create_directories(folder);
  // An earlier set that was cut short after its journal comes first, so that journal names no later file.
  if (fs::exists(journal)) FinishFileSet(journal);

  bool committed = false;
  const Finally discard([&] {
    if (committed) return;
    for (const FileWrite& file : files) std::remove(Next(file.path).c_str());
  });
  std::string names;
  for (const FileWrite& file : files) {
    if (file.path.parent_path() != folder)
      throw fs::filesystem_error("not beside the journal", file.path,
                                 std::make_error_code(std::errc::invalid_argument));
    if (!WriteDurably(Next(file.path), file.contents)) Fail(file.path, errno);
    names.append(file.path.filename().string()).push_back('\n');
  }
  StopPoint("save-set.contents-written");
  WriteFileAtomically(journal, names);
  committed = true;
  StopPoint("save-set.journal-written");

  for (size_t i = 0; i < files.size(); ++i) {
    Rename(Next(files[i].path), files[i].path);
    StopPoint("save-set.file-renamed");
  }
  FlushFolder(folder);
  std::remove(journal.c_str());
}

std::vector<std::string> FinishFileSet(const fs::path& journal) {
  const fs::path folder = journal.parent_path();
  std::vector<std::string> finished;
  if (fs::exists(journal)) {
    const std::optional<std::string> text = ReadFile(journal);
    if (!text) Fail(journal, EIO);
    for (const std::string& name : ReadJournal(*text).value_or(std::vector<std::string>{})) {
      const fs::path file = folder / name;
      if (!fs::exists(Next(file))) continue;
      Rename(Next(file), file);
      finished.push_back(name);
    }
    FlushFolder(folder);
    if (std::remove(journal.c_str()) != 0) Fail(journal, errno);
  }
  std::error_code absent;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, absent)) {
    if (entry.path().filename().string().ends_with(kNext)) fs::remove(entry.path());
  }
  return finished;
}

}  // namespace purlwick
