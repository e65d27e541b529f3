#include "base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

#include "base/console.h"
#include "base/file_locks.h"
#include "base/guard.h"
#include "base/read_faults.h"
#include "base/stop_points.h"
#include "base/strings.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNext = ".next";
// A journal holds a few dozen names.
constexpr size_t kMostJournalBytes = 1 << 16;

[[noreturn]] void Fail(const fs::path& path, int error) {
  throw fs::filesystem_error("cannot write", path, std::error_code(error, std::generic_category()));
}

// Writes into the open file and has the disk hold it. False, with errno set, on failure.
bool WriteAndFlush(int file, std::string_view contents) {
  for (size_t done = 0; done < contents.size();) {
    const ssize_t count = ::write(file, contents.data() + done, contents.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  // A full disk may only show itself here.
  return ::fsync(file) == 0;
}

// What stands at `path` that is no file of ours to write there, for the log: a folder, a link, a pipe or the
// like, and, where the file is written into rather than renamed over, a second name of another file, whose
// other name would take the write. Nothing when nothing is there, or when it cannot be looked at (what is
// done with it then fails, and says why).
std::optional<std::string_view> Obstacle(const fs::path& path, bool written_into) {
  struct stat facts{};
  if (::lstat(path.c_str(), &facts) != 0) return std::nullopt;
  if (S_ISREG(facts.st_mode))
    return written_into && facts.st_nlink > 1 ? std::optional("a second name of another file") : std::nullopt;
  if (S_ISDIR(facts.st_mode)) return "a folder";
  if (S_ISLNK(facts.st_mode)) return "a link";
  if (S_ISFIFO(facts.st_mode)) return "a pipe";
  if (S_ISSOCK(facts.st_mode)) return "a socket";
  return "a device";
}

// Moves aside what stands where a file of ours goes (Obstacle), so that the write neither fails for ever nor
// goes somewhere else, and logs it. False, with errno set, when something is there and cannot be moved.
// Moves `obstacle` aside and logs it. False, with errno set, when it cannot.
bool MoveObstacleAside(const fs::path& path, std::string_view obstacle) {
  const std::optional<fs::path> copy = MoveAside(path);
  const int error = errno;
  std::string line = std::string(obstacle) + (copy ? " was" : " is") + " in the way of " + path.string();
  Console::Warning(copy ? line + ", moved aside as " + copy->string()
                        : line + " and cannot be moved aside: " + std::generic_category().message(error));
  errno = error;
  return copy.has_value();
}

bool ClearTheWay(const fs::path& path, bool written_into) {
  const std::optional<std::string_view> obstacle = Obstacle(path, written_into);
  return !obstacle || MoveObstacleAside(path, *obstacle);
}

int OpenToWriteInto(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
}

// Opens for writing, never through a link, and not waiting on a pipe; the file is made when missing. Refuses
// (-1, with errno set) what is no plain file of a single name, and what is in its place when that cannot be
// moved aside. A file there that this user may not open (another user's, left by a run with other rights)
// is in the way as well.
int OpenPlain(const fs::path& path) {
  if (!ClearTheWay(path, true)) return -1;
  int file = OpenToWriteInto(path);
  if (file < 0 && (errno == EACCES || errno == EPERM)) {
    struct stat facts{};
    const int refusal = errno;
    if (::lstat(path.c_str(), &facts) != 0) {
      errno = refusal;
      return -1;
    }
    // Unless another user's writer holds it: it is at work there, and this one waits for its turn.
    if (IsLocked(path)) {
      errno = EWOULDBLOCK;
      return -1;
    }
    if (!MoveObstacleAside(path, "a file this user may not open")) return -1;
    file = OpenToWriteInto(path);
  }
  if (file < 0) return -1;
  struct stat facts{};
  // Something came in between.
  if (::fstat(file, &facts) != 0 || !S_ISREG(facts.st_mode) || facts.st_nlink > 1) {
    ::close(file);
    errno = EEXIST;
    return -1;
  }
  return file;
}

// Writes the file and has the disk hold it before this returns. False, with errno set, on failure.
bool WriteDurably(const std::string& path, std::string_view contents) {
  const int file = OpenPlain(path);
  if (file < 0) return false;
  const bool written = ::ftruncate(file, 0) == 0 && WriteAndFlush(file, contents);
  const int error = written ? 0 : errno;
  if (::close(file) != 0 && written) return false;
  if (!written) errno = error;
  return written;
}

// Whether the open file is still the one at `path`.
bool IsAt(int file, const std::string& path) {
  struct stat held{};
  struct stat named{};
  return ::fstat(file, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// How long a writer waits for another one's turn (a process of its own, on the same folder) to end.
constexpr int kLockTries = 400;
constexpr useconds_t kLockPause = 5000;

// Opens the new content of a file for this writer alone: a writer holds it locked from its open until it is
// renamed into place, so that a second one waits for its turn instead of writing into the same file, and what
// a killed one left, which nobody holds, is taken over. -1, with errno set, when it cannot.
int OpenTemporary(const std::string& path) {
  for (int tries = 0; tries < kLockTries; ++tries) {
    const int file = OpenPlain(path);
    // What came in between is moved aside at the next try; another user's writer is waited for.
    if (file < 0 && (errno == EEXIST || errno == EWOULDBLOCK)) {
      ::usleep(kLockPause);
      continue;
    }
    if (file < 0) return -1;
    const bool held = ::flock(file, LOCK_EX | LOCK_NB) == 0;
    const int error = errno;
    // A file system without locks leaves each writer on its own.
    const bool lockless = !held && error != EWOULDBLOCK && error != EINTR;
    // Unless the other writer renamed it into place meanwhile: then this one begins a new one.
    if ((held && IsAt(file, path)) || lockless) {
      if (::ftruncate(file, 0) == 0) return file;
      const int truncating = errno;
      ::close(file);
      errno = truncating;
      return -1;
    }
    ::close(file);
    if (!held) ::usleep(kLockPause);
  }
  errno = EBUSY;
  return -1;
}

// How many names a file's temporary may take, each where the one before is held for good.
constexpr int kMostTemporaryNames = 4;

std::string TemporaryName(const fs::path& path, int number) {
  return path.string() + ".tmp" + (number == 1 ? "" : std::to_string(number));
}

// Removes what a killed writer left at `temporary`, unless a writer is at work on it: one holds it locked
// from its open until its rename.
void RemoveUnheld(const std::string& temporary) {
  // Not blocking, so that a pipe there is not waited on.
  const int file = ::open(temporary.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return;
  struct stat facts{};
  if (::flock(file, LOCK_EX | LOCK_NB) == 0 && ::fstat(file, &facts) == 0 && S_ISREG(facts.st_mode) &&
      IsAt(file, temporary))
    std::remove(temporary.c_str());
  ::close(file);
}

// As OpenTemporary, for the temporary of the file at `path`, whose name and number it gives. Where another
// writer holds the temporary past the wait (a stuck one, which may be another user's, whose file cannot be
// taken from under it), the write goes on by the next name, "<path>.tmp2" and on, and later writes in this
// run start there.
int OpenTemporaryOf(const fs::path& path, std::string& temporary, int& number) {
  static std::mutex held_mutex;
  static std::map<std::string, int> held_for_good;
  const std::string first = TemporaryName(path, 1);
  number = 1;
  {
    const std::lock_guard lock(held_mutex);
    // The last name is waited for again each time, so that a run whose names were all held goes on
    // writing once one is let go.
    number = std::clamp(held_for_good[first], 1, kMostTemporaryNames);
  }
  for (; number <= kMostTemporaryNames; ++number) {
    temporary = TemporaryName(path, number);
    const int file = OpenTemporary(temporary);
    if (file >= 0 || errno != EBUSY) return file;
    const std::lock_guard lock(held_mutex);
    held_for_good[first] = std::max(held_for_good[first], number + 1);
    Console::Warning(temporary + " is held by a writer that does not let go of it" +
                     (number < kMostTemporaryNames ? ", so the write goes on by another name" : ""));
  }
  errno = EBUSY;
  return -1;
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

// Whether anything at all is there, a dangling link included. A path that cannot be looked at counts as
// absent: what is done with it then fails, and says why.
bool Present(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Moves each of `paths` aside, and says why and where to.
std::string SetAside(const std::string& why, int error, const std::vector<fs::path>& paths) {
  std::string outcome = why + " (" + std::generic_category().message(error) + "), set aside:";
  for (const fs::path& path : paths) {
    const std::optional<fs::path> copy = MoveAside(path);
    outcome +=
        " " + path.filename().string() + " as " +
        (copy ? copy->filename().string() : "nothing (" + std::generic_category().message(errno) + ")");
  }
  return outcome;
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

// The name MoveAside gives what stands at `path`: "<path>.damaged", numbered when that is taken. Nothing,
// with errno set, when the folder cannot be looked into.
std::optional<fs::path> FreeAsideName(const fs::path& path) {
  const std::string base = path.string() + ".damaged";
  fs::path copy = base;
  std::error_code error;
  for (int number = 2; fs::exists(fs::symlink_status(copy, error)); ++number)
    copy = base + std::to_string(number);
  if (error && error != std::errc::no_such_file_or_directory) {
    errno = error.value();
    return std::nullopt;
  }
  return copy;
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

std::optional<std::string> ReadFile(const fs::path& path, std::size_t most) {
  // Not blocking, so that a pipe in the file's place is refused rather than waited on.
  int file = -1;
  do {
    const int fault = ReadFault(path);
    file = fault ? (errno = fault, -1) : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (file < 0 && errno == EINTR);
  if (file < 0) {
    // A link to nothing is something there, which never opens.
    struct stat facts{};
    if (errno == ENOENT && ::lstat(path.c_str(), &facts) == 0) errno = EINVAL;
    return std::nullopt;
  }
  const Finally close([&] {
    const int error = errno;
    ::close(file);
    errno = error;
  });
  struct stat facts{};
  if (::fstat(file, &facts) != 0) return std::nullopt;
  if (!S_ISREG(facts.st_mode)) {
    errno = EINVAL;
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(facts.st_size) > most) {
    errno = EFBIG;
    return std::nullopt;
  }
  try {
    std::string contents;
    contents.reserve(static_cast<size_t>(facts.st_size));
    char block[1 << 16];
    while (true) {
      const ssize_t count = ::read(file, block, sizeof block);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) return std::nullopt;
      if (count == 0) return contents;
      // A file may grow, or claim less than it holds.
      if (static_cast<size_t>(count) > most - contents.size()) {
        errno = EFBIG;
        return std::nullopt;
      }
      contents.append(block, static_cast<size_t>(count));
    }
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return std::nullopt;
  }
}

ReadFailure ClassifyReadFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ReadFailure::Absent;
    // No plain file (a folder, a device, a socket, a loop of links, a link to nothing), or larger than read.
    case EINVAL:
    case EISDIR:
    case ENXIO:
    case ENODEV:
    case ELOOP:
    case EFBIG:
    case EOVERFLOW: return ReadFailure::Damaged;
    default: return ReadFailure::OutOfReach;
  }
}

std::optional<fs::path> MoveAside(const fs::path& path) {
  const std::optional<fs::path> copy = FreeAsideName(path);
  if (!copy || std::rename(path.c_str(), copy->c_str()) != 0) return std::nullopt;
  return copy;
}

std::optional<fs::path> ReplaceKeepingAside(const fs::path& path, std::string_view contents) {
  MakeFolder(path.parent_path());
  const std::optional<fs::path> kept = FreeAsideName(path);
  if (!kept) Fail(path, errno);
  const int file = ::open(kept->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (file < 0) Fail(path, errno);
  const bool written = WriteAndFlush(file, contents);
  const int error = errno;
  ::close(file);
  const auto give_up = [&](int why) {
    std::remove(kept->c_str());
    Fail(path, why);
  };
  if (!written) give_up(error);
  StopPoint("keep-aside.written");
  std::optional<fs::path> aside = kept;
  if (::renameat2(AT_FDCWD, kept->c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
    // Gone meanwhile, there is nothing to keep. A file system that swaps no names has what stands there go
    // aside, the contents come in just after, and what went aside take the kept name.
    const bool swaps = errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP;
    if (swaps && errno != ENOENT) give_up(errno);
    const std::optional<fs::path> moved = swaps ? std::nullopt : MoveAside(path);
    if (!swaps && !moved && errno != ENOENT) give_up(errno);
    if (std::rename(kept->c_str(), path.c_str()) != 0) {
      const int renaming = errno;
      if (moved) std::rename(moved->c_str(), path.c_str());
      give_up(renaming);
    }
    aside = moved;
    if (moved && std::rename(moved->c_str(), kept->c_str()) == 0) aside = kept;
  }
  FlushFolder(path.parent_path());
  StopPoint("keep-aside.swapped");
  return aside;
}

bool MakeWayFor(const fs::path& path) { return ClearTheWay(path, false); }

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  if (folder.empty() || fs::is_directory(fs::status(folder, error))) return;
  // Whatever is there now is neither a folder nor a link to one.
  struct stat facts{};
  if (::lstat(folder.c_str(), &facts) == 0 && !S_ISDIR(facts.st_mode)) {
    const std::string what(S_ISREG(facts.st_mode) ? "a file" : Obstacle(folder, false).value_or("something"));
    const std::optional<fs::path> copy = MoveAside(folder);
    const int moving = errno;
    const std::string line = what + " was where the folder " + folder.string() + " belongs";
    Console::Warning(copy ? line + ", moved aside as " + copy->string()
                          : line + " and cannot be moved aside: " + std::generic_category().message(moving));
  }
  fs::create_directories(folder);
}

std::FILE* OpenToWrite(const fs::path& path, bool append) {
  const int file = OpenPlain(path);
  if (file < 0) return nullptr;
  std::FILE* stream = append || ::ftruncate(file, 0) == 0 ? ::fdopen(file, append ? "ab" : "wb") : nullptr;
  if (!stream) {
    const int error = errno;
    ::close(file);
    errno = error;
  }
  return stream;
}

void WriteFileAtomically(const fs::path& path, std::string_view contents) {
  MakeFolder(path.parent_path());
  std::string temporary;
  int number = 1;
  const int file = OpenTemporaryOf(path, temporary, number);
  // Nothing of this writer's is there: what could not be moved aside stays as it was.
  if (file < 0) Fail(path, errno);
  // Renamed while it is held, so that no other writer has begun on it. A rename replaces a link rather than
  // writing through it, and cannot replace a folder: either is moved aside.
  const bool written = WriteAndFlush(file, contents) && ClearTheWay(path, false) &&
                       std::rename(temporary.c_str(), path.c_str()) == 0;
  const int error = errno;
  if (!written) std::remove(temporary.c_str());
  ::close(file);
  if (!written) Fail(path, error);
  FlushFolder(path.parent_path());
  // A writer killed while it wrote by a later name left its temporary, which no later write by this name
  // takes over: once the name it had to go on from is free again, it would stay for good.
  for (int later = number + 1; later <= kMostTemporaryNames; ++later)
    RemoveUnheld(TemporaryName(path, later));
}

void RemoveLeftWrite(const fs::path& path) { RemoveUnheld(TemporaryName(path, 1)); }

void WriteFilesTogether(std::span<const FileWrite> files, const fs::path& journal) {
  const fs::path folder = journal.parent_path();
  MakeFolder(folder);
  // An earlier set that was cut short after its journal comes first, so that journal names no later file.
  if (Present(journal)) {
    const FinishedFileSet earlier = FinishFileSet(journal);
    if (!earlier.unfinished.empty())
      throw fs::filesystem_error("an earlier set cannot be finished: " + earlier.unfinished, journal,
                                 std::make_error_code(std::errc::device_or_resource_busy));
  }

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
    // Nothing of this set may fail once its journal is written.
    if (!ClearTheWay(file.path, false) || !WriteDurably(Next(file.path), file.contents))
      Fail(file.path, errno);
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

FinishedFileSet FinishFileSet(const fs::path& journal) {
  const fs::path folder = journal.parent_path();
  FinishedFileSet outcome;
  // Says what happened to a set that cannot be finished.
  const auto set_aside = [&](const std::string& why, int error, const std::vector<fs::path>& paths) {
    std::string what = SetAside(why, error, paths);
    (Present(journal) ? outcome.unfinished : outcome.set_aside) = std::move(what);
  };
  if (Present(journal)) {
    // Only a plain file is one of ours: a link to one elsewhere names no set.
    const std::optional<std::string> text =
        Obstacle(journal, false) ? (errno = EINVAL, std::nullopt) : ReadFile(journal, kMostJournalBytes);
    const ReadFailure failure = text ? ReadFailure::Damaged : ClassifyReadFailure(errno);
    if (!text && failure == ReadFailure::OutOfReach) {
      // Not damaged, only out of reach for now (another user's, a failing disk, no descriptor to spare): the
      // set may count as written, and stays whole until a read of its journal finishes it.
      outcome.unfinished = "the journal cannot be read (" + std::generic_category().message(errno) + ")";
      return outcome;
    }
    if (!text && failure == ReadFailure::Absent) {
      // Gone meanwhile: no set counts as written.
    } else if (!text) {
      set_aside("the journal cannot be read", errno, {journal});
    } else {
      const std::vector<std::string> names = ReadJournal(*text).value_or(std::vector<std::string>{});
      for (size_t i = 0; i < names.size(); ++i) {
        const fs::path file = folder / names[i];
        if (!Present(Next(file))) continue;
        // Only a plain file is a set's new content, and renaming one over a link replaces the link.
        if (!Obstacle(Next(file), false) && ClearTheWay(file, false) &&
            std::rename(Next(file).c_str(), file.c_str()) == 0) {
          outcome.finished.push_back(names[i]);
          continue;
        }
        // The files before it have their new contents already; the rest keep their old.
        const int error = Obstacle(Next(file), false) ? EINVAL : errno;
        std::vector<fs::path> left;
        for (size_t j = i; j < names.size(); ++j) {
          if (Present(Next(folder / names[j]))) left.push_back(Next(folder / names[j]));
        }
        left.push_back(journal);
        set_aside("cannot finish " + file.string(), error, left);
        break;
      }
      FlushFolder(folder);
      if (outcome.set_aside.empty() && outcome.unfinished.empty() && std::remove(journal.c_str()) != 0)
        set_aside("cannot remove the journal", errno, {journal});
    }
  }
  // Where the journal had to stay, its files are still read from the set.
  if (Present(journal)) return outcome;
  std::error_code absent;
  for (fs::directory_iterator entry(folder.empty() ? "." : folder, absent), end; !absent && entry != end;
       entry.increment(absent)) {
    const fs::path& path = entry->path();
    if (!path.filename().string().ends_with(kNext)) continue;
    std::error_code ignored;
    if (fs::is_directory(fs::symlink_status(path, ignored))) {
      MoveAside(path);
    } else {
      fs::remove(path, ignored);
    }
  }
  return outcome;
}

}  // namespace purlwick
