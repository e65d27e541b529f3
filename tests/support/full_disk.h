// A disk that refuses what does not fit: while one lives, no file of this process grows past `bytes`, and a
// write that would take it further fails (EFBIG) as a full disk's does (ENOSPC). Whatever is in the way, a
// write cannot get past it, so a test can make one file's write fail (a larger one) and another's succeed.
// The test's own output, where it goes to a file, is refused the same meanwhile; a pipe's is not.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace purlwick::test {

class FullDisk {
 public:
  explicit FullDisk(std::size_t bytes) {
    // Otherwise the write past the limit kills the process.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit limit{.rlim_cur = bytes, .rlim_max = before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &before_); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit before_{};
};

}  // namespace purlwick::test
