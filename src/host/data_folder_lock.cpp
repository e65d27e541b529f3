#include "host/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/console.h"
#include "base/files.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

std::string Why(int error) { return std::generic_category().message(error); }

// The lock's file, neither through a link nor waiting on a pipe; -1 with errno set. A folder where nothing
// can be created may still hold the file from an earlier run, and a lock needs no more than reading.
int OpenLockFile(const fs::path& path) {
  constexpr int kHow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  const int file = ::open(path.c_str(), O_RDWR | O_CREAT | kHow, 0644);
  if (file >= 0 || (errno != EACCES && errno != EROFS)) return file;
  return ::open(path.c_str(), O_RDONLY | kHow);
}

// Whether the open file is a plain one; otherwise it is closed and errno says why.
bool IsRegular(int file) {
  struct stat facts{};
  if (::fstat(file, &facts) == 0 && S_ISREG(facts.st_mode)) return true;
  ::close(file);
  errno = EINVAL;
  return false;
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) {
  const fs::path path = folder / kFileName;
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  for (bool first = true;; first = false) {
    int file = OpenLockFile(path);
    if (file >= 0 && !IsRegular(file)) file = -1;
    const int error = errno;
    // A link, a folder or a pipe where the lock belongs: nobody can hold that, and it is made anew.
    const bool in_the_way = error == EINVAL || error == ELOOP || error == EISDIR || error == ENXIO;
    if (file < 0 && first && in_the_way) {
      if (const std::optional<fs::path> copy = MoveAside(path)) {
        Console::Warning("What was in the place of " + path.string() + " is kept as " + copy->string());
        continue;
      }
    }
    if (file < 0) {
      Console::Warning("The data folder is used without a hold on it: " + path.string() + ": " + Why(error));
      return;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
      file_ = file;
      return;
    }
    const int refusal = errno;
    ::close(file);
    if (refusal == EWOULDBLOCK) {
      std::error_code unknown;
      const fs::path shown = fs::absolute(folder, unknown);
      throw DataFolderInUse("Purlwick is already running, with its data in " +
                            (unknown ? folder : shown).string());
    }
    Console::Warning("The data folder is used without a hold on it: " + path.string() + ": " + Why(refusal));
    return;
  }
}

DataFolderLock::~DataFolderLock() {
  if (file_ >= 0) ::close(file_);
}

}  // namespace purlwick
