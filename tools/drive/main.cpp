#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "drive/driver.h"
#include "framework/storage/storage_manager.h"
#include "game/options.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

// Keeps the script and, unless another folder was given, the saves. A relaunch keeps the process id.
fs::path ScratchFolder() { return fs::temp_directory_path() / Format("purlwick-drive-{0}", getpid()); }

std::vector<std::string> ReadScript(const DriveOptions& options) {
  const fs::path copy = ScratchFolder() / "script";
  if (options.resume_line == 0) {
    fs::remove_all(ScratchFolder());
    if (!fs::create_directory(ScratchFolder())) throw DriveError("cannot make " + ScratchFolder().string());
    const std::optional<std::string> text = ReadFile(options.script == "-" ? "/dev/stdin" : options.script);
    if (!text) throw DriveError("cannot read the script");
    WriteFileAtomically(copy, *text);
  }
  return Split(ReadFile(copy).value_or(""), '\n');
}

// A real kill: this process becomes a new one, and nothing of the game gets to run its clean-up.
[[noreturn]] void Relaunch(std::vector<std::string> args, size_t next_line, Driver& driver) {
  const DateTime now = driver.HasStarted() ? WallClock::Now() : *driver.Options().clock;
  // What was handed to the disk is on it by the time of the kill.
  if (StorageManager* storage = StorageManager::InstanceOrNull()) storage->WaitForWrites();
  args.insert(args.end(), {"--resume-line", ToText(next_line), "--resume-clock", ToText(now.Ticks())});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  execv(fs::canonical("/proc/self/exe").c_str(), argv.data());
  throw DriveError("cannot relaunch");
}

// What describes the device and the script's expectations holds across a relaunch.
bool OutlastsRelaunch(std::string_view line) {
  return line.starts_with("host ") || line.starts_with("size ") || line.starts_with("allow-error ") ||
         line.starts_with("zone ");
}

int Run(DriveOptions options, const std::vector<std::string>& args) {
  size_t line = 0;
  try {
    const std::vector<std::string> script = ReadScript(options);
    if (options.game.host.data_folder.empty()) options.game.host.data_folder = ScratchFolder() / "data";
    if (options.resume_line > 0) options.game.clock = DateTime(options.resume_clock);
    options.game.seed += options.resume_line;
    Driver driver(options.game, options.verbose);
    for (; line < script.size(); ++line) {
      const std::string_view command = Trim(script[line]);
      if (line < options.resume_line && !OutlastsRelaunch(command)) continue;
      if (command == "relaunch") Relaunch(args, line + 1, driver);
      try {
        driver.Run(command);
      } catch (const DriveError&) {
        if (driver.HasStarted() && !options.failure_shot.empty())
          driver.GetGame().GetEngine().Screenshot(options.failure_shot);
        throw;
      }
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s:%zu: %s\n", options.script.c_str(), line + 1, error.what());
    return 1;
  }
}

}  // namespace
}  // namespace purlwick

int main(int argc, char** argv) {
  // As the game's host does, and from before the driver's own first write (its copy of the script): a write
  // past a limit on the size of files fails and is reported, instead of ending the driver.
  std::signal(SIGXFSZ, SIG_IGN);
  const int status = purlwick::Run(purlwick::ParseDriveOptions(argc, argv), {argv, argv + argc});
  std::filesystem::remove_all(purlwick::ScratchFolder());
  return status;
}
