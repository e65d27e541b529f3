// Linked programs as the driver gave them back, kept in a file between runs, so that a launch loads its
// programs instead of compiling them. The file belongs to one driver: it names the driver it came from, and
// is used only by the same vendor, renderer and version. A file that is damaged, cut short or from another
// driver is not used, and is written again once the programs have been compiled. GlPrograms owns one; its
// jobs on the loader's thread and a frame without a loader may use it at once, so it locks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace purlwick {

class ProgramBinaries {
 public:
  struct Binary {
    std::uint32_t format = 0;
    std::string bytes;
    bool operator==(const Binary&) const = default;
  };
  // By a digest of the program's sources.
  using Entries = std::map<std::string, Binary>;

  // The file's contents, and what they hold for this driver: nothing when they are damaged or another's.
  static std::string Encode(std::string_view driver, const Entries& entries);
  static std::optional<Entries> Decode(std::string_view contents, std::string_view driver);
  // The name of the driver current on the calling thread, as the file records it.
  static std::string CurrentDriver();

  // Reads the file, if there is one, on the first call with a current context.
  explicit ProgramBinaries(std::filesystem::path file) : file_(std::move(file)) {}

  // Links `name` from the binary kept for these sources, on whichever thread's context is current; false
  // when there is none, or the driver refused it.
  bool Load(unsigned name, std::string_view sources);
  // Keeps the binary of a program just linked from these sources, for the next run.
  void Keep(unsigned name, std::string_view sources);
  // Writes the file when something was kept since it was read. Beside it first, then renamed over it: a file
  // cut short is found out by its digest.
  void Save();

 private:
  void ReadOnce();

  std::filesystem::path file_;
  std::mutex mutex_;
  bool read_ = false;
  bool changed_ = false;
  std::string driver_;
  Entries entries_;
};

}  // namespace purlwick
