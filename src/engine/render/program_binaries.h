// Linked programs as the driver gave them back, kept in a file between runs, so that a launch loads its
// programs instead of compiling them. The file belongs to one driver: it names the driver it came from, and
// is used only by the same vendor, renderer and version. A file that is damaged, cut short or from another
// driver is not used, and is written again once the programs have been compiled. GlPrograms owns one; its
// jobs on the loader's thread and a frame without a loader may use it at once, so it locks. The file is
// written on a thread of its own, as waiting for a busy disk would hold up a frame or the loader's pages.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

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
  // Writes what Save was last given first.
  ~ProgramBinaries();
  ProgramBinaries(const ProgramBinaries&) = delete;
  ProgramBinaries& operator=(const ProgramBinaries&) = delete;

  // Links `name` from the binary kept for these sources, on whichever thread's context is current; false
  // when there is none, or the driver refused it.
  bool Load(unsigned name, std::string_view sources);
  // Keeps the binary of a program just linked from these sources, for the next run.
  void Keep(unsigned name, std::string_view sources);
  // Has the file written when something was kept since it was read: on the disk beside it first, then
  // renamed over it, so that a kill leaves the one before or this one whole, which the digest confirms.
  // Saves moments apart are written once, a quarter of a second after the last of them.
  void Save();

 private:
  void ReadOnce();
  void Write();

  std::filesystem::path file_;
  std::mutex mutex_;
  bool read_ = false;
  bool changed_ = false;
  std::string driver_;
  Entries entries_;
  // Saved since the writer last wrote, and since it last looked; the writer's thread, started by the first
  // Save.
  bool unwritten_ = false;
  bool more_ = false;
  bool stopping_ = false;
  std::condition_variable wake_;
  std::thread writer_;
};

}  // namespace purlwick
