#include "host/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <vector>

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

// The open file, when it is a plain one; otherwise it is closed and errno says why.
std::optional<DataFolderLock::FileId> PlainFile(int file) {
  struct stat facts{};
  if (::fstat(file, &facts) == 0 && S_ISREG(facts.st_mode))
    return DataFolderLock::FileId{facts.st_dev, facts.st_ino};
  ::close(file);
  errno = EINVAL;
  return std::nullopt;
}

// The locks that this process holds. The system's lock refuses a second open of the file even within the
// process that holds it, so a second hold here shares the first one's.
struct HeldLock {
  DataFolderLock::FileId id;
  int file = -1;
  int holders = 0;
};

// Never destroyed, so that a hold that outlives the program's statics still finds them.
std::mutex& HeldMutex() {
  static auto& mutex = *new std::mutex;
  return mutex;
}

std::vector<HeldLock>& Held() {
  static auto& held = *new std::vector<HeldLock>;
  return held;
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) {
  const fs::path path = folder / kFileName;
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  for (bool first = true;; first = false) {
    int file = OpenLockFile(path);
    std::optional<FileId> id;
    if (file >= 0 && !(id = PlainFile(file))) file = -1;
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

    const std::lock_guard guard(HeldMutex());
    if (const auto mine = std::ranges::find(Held(), *id, &HeldLock::id); mine != Held().end()) {
      ::close(file);
      ++mine->holders;
      held_ = id;
      return;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
      Held().push_back({*id, file, 1});
      held_ = id;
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
  if (!held_) return;
  const std::lock_guard guard(HeldMutex());
  const auto mine = std::ranges::find(Held(), *held_, &HeldLock::id);
  if (mine == Held().end() || --mine->holders > 0) return;
  ::close(mine->file);
  Held().erase(mine);
}

}  // namespace purlwick
