// Where tests and benchmarks find the checkout and the build they belong to.
#pragma once

#include <filesystem>

namespace purlwick::test {

std::filesystem::path SourceRoot();
std::filesystem::path BuildRoot();

// A fresh empty folder that is removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace purlwick::test
