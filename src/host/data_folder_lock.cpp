#include "host/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "base/console.h"
#include "base/file_locks.h"
#include "base/files.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

std::string Why(int error) { return std::generic_category().message(error); }

// The lock's file, neither through a link nor waiting on a pipe; -1 with errno set. A folder where nothing
// can be created may still hold the file from an earlier run, and a lock needs no more than reading.
int OpenLockFile(const fs::path& path) {
  constexpr int kHow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int file = -1;
  // A file that was there for the first open and is gone for the second has been moved aside by another
  // copy: it is made anew, or the other copy's is opened. Where nothing can be made, it stays missing.
  for (int tries = 0; tries < 3; ++tries) {
    file = ::open(path.c_str(), O_RDWR | O_CREAT | kHow, 0644);
    if (file >= 0 || (errno != EACCES && errno != EROFS)) return file;
    file = ::open(path.c_str(), O_RDONLY | kHow);
    if (file >= 0 || errno != ENOENT) return file;
  }
  return file;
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

// Whether what stands where the lock belongs kept it from being opened and can be replaced by a lock of
// ours: a link, a folder or a pipe, which nobody can hold, or a file that this user may not open (another
// user's, left by a run with other rights). A folder where the player may write can always be held.
bool InTheWay(int error) {
  return error == EINVAL || error == ELOOP || error == EISDIR || error == ENXIO || error == EACCES ||
         error == EPERM;
}

// The folder itself, held for the whole run: a lock that every user who may read the folder can test, in
// any namespace, and that nothing replaces, unlike a file in it. The system does not list a lock taken
// outside this process's PID namespace, so a lock of running.lock that this user may not open cannot tell a
// copy at work (another user's) from a file it left; the folder's lock can. While it is held, no copy of
// this game is at work on the folder, and what stands in the way of running.lock may be moved aside. -1
// with errno set when the folder cannot be opened or locked (a folder this user may search but not read, a
// file system without locks): each copy is then on its own, as with the file alone.
int HoldFolder(const fs::path& folder) {
  const int file = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file < 0 || ::flock(file, LOCK_EX | LOCK_NB) == 0) return file;
  const int error = errno;
  ::close(file);
  errno = error;
  return -1;
}

// The folders that this process holds, by the folder's own id. The system's lock refuses a second open of
// the folder or the file even within the process that holds it, so a second hold here shares the first one's.
struct HeldLock {
  DataFolderLock::FileId id;
  int folder = -1;
  int file = -1;
  int holders = 0;
};

std::optional<DataFolderLock::FileId> IdOf(const fs::path& path) {
  struct stat facts{};
  if (::stat(path.c_str(), &facts) != 0) return std::nullopt;
  return DataFolderLock::FileId{facts.st_dev, facts.st_ino};
}

void Close(int file) {
  if (file >= 0) ::close(file);
}

// Never destroyed, so that a hold that outlives the program's statics still finds them.
std::mutex& HeldMutex() {
  static auto& mutex = *new std::mutex;
  return mutex;
}

std::vector<HeldLock>& Held() {
  static auto& held = *new std::vector<HeldLock>;
  return held;
}

fs::path Shown(const fs::path& folder) {
  std::error_code unknown;
  fs::path shown = fs::absolute(folder, unknown);
  return unknown ? folder : shown;
}

}  // namespace

DataFolderInUse::DataFolderInUse(fs::path folder)
    : std::runtime_error("Purlwick is already running, with its data in " + Shown(folder).string()),
      folder_(Shown(folder)) {}

DataFolderLock::DataFolderLock(const fs::path& folder) {
  const fs::path path = folder / kFileName;
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const std::lock_guard guard(HeldMutex());
  const std::optional<FileId> folder_id = IdOf(folder);
  if (folder_id) {
    if (const auto mine = std::ranges::find(Held(), *folder_id, &HeldLock::id); mine != Held().end()) {
      ++mine->holders;
      held_ = folder_id;
      return;
    }
  }
  // Another copy, of any user and in any namespace, is at work on the folder.
  const int held_folder = folder_id ? HoldFolder(folder) : -1;
  if (held_folder < 0 && folder_id && errno == EWOULDBLOCK) throw DataFolderInUse(folder);
  const auto unheld = [&](int error) {
    Console::Warning(std::string(held_folder < 0 ? "The data folder is used without a hold on it: "
                                                 : "The data folder is held without its lock file: ") +
                     path.string() + ": " + Why(error));
    if (held_folder < 0) return;
    Held().push_back({*folder_id, held_folder, -1, 1});
    held_ = folder_id;
  };
  for (int moved = 0;;) {
    int file = OpenLockFile(path);
    std::optional<FileId> id;
    if (file >= 0 && !(id = PlainFile(file))) file = -1;
    const int error = errno;
    // A copy of another user that this one may not open holds it, where the system can tell: refused as any
    // second copy is. One of a kind that holds no lock on the folder itself.
    if (file < 0 && (error == EACCES || error == EPERM) && IsLocked(path)) {
      Close(held_folder);
      throw DataFolderInUse(folder);
    }
    // Made anew. Without a hold on the folder, a copy that finds it gone has lost the race to another copy,
    // whose new lock it opens next; the tries are few, so that something made there again and again cannot
    // keep it here.
    if (file < 0 && InTheWay(error) && moved < 3) {
      ++moved;
      if (const std::optional<fs::path> copy = MoveAside(path)) {
        Console::Warning("What was in the place of " + path.string() + " is kept as " + copy->string());
        continue;
      }
      if (errno == ENOENT) continue;
    }
    if (file < 0) {
      unheld(error);
      return;
    }

    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
      Held().push_back({folder_id.value_or(*id), held_folder, file, 1});
      held_ = folder_id.value_or(*id);
      return;
    }
    const int refusal = errno;
    ::close(file);
    if (refusal == EWOULDBLOCK) {
      Close(held_folder);
      throw DataFolderInUse(folder);
    }
    unheld(refusal);
    return;
  }
}

DataFolderLock::~DataFolderLock() {
  if (!held_) return;
  const std::lock_guard guard(HeldMutex());
  const auto mine = std::ranges::find(Held(), *held_, &HeldLock::id);
  if (mine == Held().end() || --mine->holders > 0) return;
  Close(mine->file);
  Close(mine->folder);
  Held().erase(mine);
}

}  // namespace purlwick
