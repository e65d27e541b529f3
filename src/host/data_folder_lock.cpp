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

// How long a copy waits for another one's turn, which lasts a rename and an open, or ends with its process.
constexpr int kTurnTries = 2000;
constexpr useconds_t kTurnPause = 1000;

// A copy's turn at replacing what is in the way of the lock, taken on the folder itself, which nothing
// replaces. Without it, two copies that both find a link there each move it aside: the one that comes
// second finds nothing left to move, or moves away the new lock of the first, and runs beside it. In turn,
// the second finds the first one's lock in place and is refused by it. No turn (a folder that cannot be
// opened, a file system without locks) leaves each copy on its own, as before.
class Turn {
 public:
  explicit Turn(const fs::path& folder) : file_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    for (int tries = 0; file_ >= 0; ++tries) {
      if (::flock(file_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK || tries == kTurnTries) break;
      ::usleep(kTurnPause);
    }
    if (file_ >= 0) ::close(std::exchange(file_, -1));
  }
  ~Turn() {
    if (file_ >= 0) ::close(file_);
  }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

 private:
  int file_;
};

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

DataFolderInUse InUse(const fs::path& folder) {
  std::error_code unknown;
  const fs::path shown = fs::absolute(folder, unknown);
  return DataFolderInUse("Purlwick is already running, with its data in " +
                         (unknown ? folder : shown).string());
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) {
  const fs::path path = folder / kFileName;
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  std::optional<Turn> turn;
  for (int moved = 0;;) {
    int file = OpenLockFile(path);
    std::optional<FileId> id;
    if (file >= 0 && !(id = PlainFile(file))) file = -1;
    const int error = errno;
    // Another user's copy holds a lock that this one may not open: refused as any second copy is.
    if (file < 0 && (error == EACCES || error == EPERM) && IsLocked(path)) throw InUse(folder);
    if (file < 0 && InTheWay(error)) {
      // Looked at again in this copy's turn, since another may have replaced it meanwhile.
      if (!turn) {
        turn.emplace(folder);
        continue;
      }
      // Made anew. A copy without a turn that finds it gone has lost the race to another copy, whose new lock
      // it opens next; the tries are few, so that something made there again and again cannot keep it here.
      if (moved < 3) {
        ++moved;
        if (const std::optional<fs::path> copy = MoveAside(path)) {
          Console::Warning("What was in the place of " + path.string() + " is kept as " + copy->string());
          continue;
        }
        if (errno == ENOENT) continue;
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
    if (refusal == EWOULDBLOCK) throw InUse(folder);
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
