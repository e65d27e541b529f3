// Reads that a failing disk or a busy system refuses now and then, of files that are sound: while one lives,
// opens for reading fail as `faults` says, counted from the first ("LevelModel:EIO", base/read_faults.h).
// Starts of the game in this process and in those it starts meanwhile meet them alike.
#pragma once

#include <cstdlib>
#include <string>

#include "base/read_faults.h"

namespace purlwick::test {

class FailingReads {
 public:
  explicit FailingReads(const std::string& faults) {
    RestartReadFaults();
    ::setenv("PURLWICK_FAIL_READ", faults.c_str(), 1);
  }
  ~FailingReads() {
    ::unsetenv("PURLWICK_FAIL_READ");
    RestartReadFaults();
  }
  FailingReads(const FailingReads&) = delete;
  FailingReads& operator=(const FailingReads&) = delete;
};

}  // namespace purlwick::test
