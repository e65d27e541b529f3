// What the running application is and where it keeps things. The program's entry point overrides
// the defaults before anything reads them; tests point them at temporary folders.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace purlwick {

class Application {
 public:
  // The project's version, e.g. "1.10.0".
  static const std::string& Version();
  static void SetVersion(std::string version);

  // Writable and kept between runs. By default "purlwick" in the user's data folder (XDG rules).
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path folder);

  // The read-only content shipped with the program. By default "../content" from the executable.
  static const std::filesystem::path& StreamingAssetsPath();
  static void SetStreamingAssetsPath(std::filesystem::path folder);

  // Whether the window has the input focus. The loop keeps it current.
  static bool IsFocused();
  static void SetFocused(bool focused);

  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool IsQuitRequested();
  // Asks the main loop to end after the current frame without the quit callbacks, as a kill would, and
  // the program to start the game again in the same process.
  static void Relaunch();
  static bool IsRelaunchRequested();

  // Hands a web address to whatever the host has plugged in. False when nothing took it: without a handler
  // nothing does. A handler that took it may learn only later that nothing opened, and then calls
  // `not_opened`, from the loop.
  using UrlOpener = std::function<bool(const std::string& url, std::function<void()> not_opened)>;
  static bool OpenUrl(const std::string& url, std::function<void()> not_opened = {});
  static void SetUrlOpener(UrlOpener opener);

  // Back to the defaults, as in a fresh process.
  static void Reset();
};

}  // namespace purlwick
