// A level file that holds one of everything; the fuzzer starts from the same one.
#pragma once

#include "base/files.h"
#include "support/paths.h"

namespace purlwick::test {

inline std::string SampleLevelText() {
  return ReadFile(SourceRoot() / "tests/fuzz/seeds/level/every_element.json").value();
}

}  // namespace purlwick::test
