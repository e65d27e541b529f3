/*
 * Locates the checkout by a path fixed at compile time and the build by the running executable,
 * and manages temporary folders.
 */
#include "support/paths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace purlwick::test {

std::filesystem::path SourceRoot() { return PURLWICK_SOURCE_ROOT; }

std::filesystem::path BuildRoot() {
  // Two levels up: a program at build/bin/test gives build.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}

TempFolder::TempFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "purlwick-XXXXXX").string();
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
  path_ = name;
}

TempFolder::~TempFolder() {
  // Takes the error so that a failed removal does not throw from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace purlwick::test
