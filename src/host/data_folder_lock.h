// One copy of the game to a data folder. Two copies on one folder would each write over what the other saved:
// a purchase that one delivered and the store then forgot, the other's next save of the coins takes away. So
// the host holds the folder from before it reads or writes anything in it until it is gone, and a second copy
// is refused. The hold is a lock on the folder itself, which any user who may read the folder can test from
// any namespace, and one on a file in it, running.lock, which copies that lock only that file also see. The
// system lets go of both when the process ends, however it ends, so the file left behind by a kill locks
// nobody out. Holds of one folder within a process share its locks: the program keeps one across the starts
// that the game asks for again, and the host of each start joins it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace purlwick {

// Another process holds the data folder. The text is one line, in English, for standard error; the
// player's own language has it as the term `host_already_running` (host/in_use_message.h).
class DataFolderInUse : public std::runtime_error {
 public:
  explicit DataFolderInUse(std::filesystem::path folder);
  // As absolute as it can be made.
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "running.lock";

  // Creates the folder when it is missing. Throws DataFolderInUse when another process holds it. What stands
  // where the lock's file belongs and cannot be held (a link, a folder, a pipe, a file this user may not
  // open, such as one that a copy with other rights left) is kept aside and the lock made anew. A folder that
  // cannot be locked even so (one where nothing can be made, a file system without locks) is used unheld,
  // which is logged: nothing has a chance to collide there.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // A file or folder, as the system knows it.
  struct FileId {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    bool operator==(const FileId&) const = default;
  };

 private:
  std::optional<FileId> held_;
};

}  // namespace purlwick
