#include "base/file_locks.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "base/files.h"

namespace purlwick {

bool IsLocked(const std::filesystem::path& path) {
  struct stat facts{};
  if (::lstat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return false;
  // A line for each lock, naming its file by device and inode: "1: FLOCK  ADVISORY  WRITE 123 fe:00:4567 0
  // EOF".
  const std::optional<std::string> locks = ReadFile("/proc/locks");
  if (!locks) return false;
  char file[64];
  std::snprintf(file, sizeof file, " %02x:%02x:%ju ", major(facts.st_dev), minor(facts.st_dev),
                static_cast<std::uintmax_t>(facts.st_ino));
  return locks->find(file) != std::string::npos;
}

}  // namespace purlwick
