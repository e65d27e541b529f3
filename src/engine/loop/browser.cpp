#include "engine/loop/browser.h"

#include <SDL.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <variant>
#include <vector>

#include "base/console.h"
#include "base/format.h"
#include "base/scheduler.h"
#include "engine/storage/application.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

bool IsPathByte(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
         byte == '_' || byte == '-' || byte == '.' || byte == '/';
}

bool IsShippedPagePath(std::string_view page) {
  if (page.empty() || page.front() == '/' || !page.ends_with(".html") ||
      !std::ranges::all_of(page, IsPathByte))
    return false;
  const fs::path path(page);
  return std::ranges::none_of(path, [](const fs::path& part) { return part == ".." || part == "."; });
}

// Every byte but the unreserved ones and the slashes as %XX, so that any folder the game is installed in
// gives a well-formed address.
std::string FileAddress(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const unsigned char byte : file.string()) {
    if (IsPathByte(byte) || byte == '~') {
      address += static_cast<char>(byte);
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 15];
    }
  }
  return address;
}

#if defined(__linux__) && !defined(__ANDROID__)

// An opener that ends within this many seconds has said whether a browser took the page. One that runs on is
// the browser itself (xdg-open runs a terminal's browser in its place), whose end says nothing of the page.
constexpr double kAnswerSeconds = 10;

// Nothing when the desktop has an xdg-open on its PATH.
std::optional<std::string> WhyTheDesktopCannotOpen() {
  const char* path = std::getenv("PATH");
  for (std::string_view rest = path ? path : ""; !rest.empty();) {
    const std::string_view folder = rest.substr(0, rest.find(':'));
    rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
    if (!folder.empty() && access((fs::path(folder) / "xdg-open").c_str(), X_OK) == 0) return std::nullopt;
  }
  return "the desktop has no xdg-open to hand it to";
}

// Starts xdg-open on the address, with the signals as a new program has them and without what a launcher
// preloads into the game. The error, when it could not start.
std::variant<pid_t, std::string> StartOpener(const std::string& address) {
  std::vector<char*> environment;
  for (char** entry = environ; entry && *entry; ++entry)
    if (!std::string_view(*entry).starts_with("LD_PRELOAD=")) environment.push_back(*entry);
  environment.push_back(nullptr);
  std::string program = "xdg-open", argument = address;
  char* arguments[] = {program.data(), argument.data(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "xdg-open", nullptr, &attributes, arguments, environment.data());
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return std::string("xdg-open could not start: ") + std::strerror(error);
  return pid;
}

// Waits, a look a frame, for the opener to end, and tells of a failure that comes while it still answers
// for the page. It runs in the machine's time, not the game's.
Task<> WatchOpener(pid_t pid, std::string address, std::function<void()> not_opened) {
  const double answers_until = SteadySeconds() + kAnswerSeconds;
  int status = 0;
  pid_t ended = 0;
  co_await WaitUntil([&] { return (ended = waitpid(pid, &status, WNOHANG)) != 0; });
  if (ended != pid || SteadySeconds() > answers_until) co_return;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) co_return;
  Console::Error(Format("No browser could be started for {0}: xdg-open {1}", address,
                        WIFEXITED(status) ? Format("ended with status {0}", WEXITSTATUS(status))
                                          : Format("was ended by signal {0}", WTERMSIG(status))));
  if (not_opened) not_opened();
}

#endif

std::optional<fs::path> ShippedPageFile(std::string_view page) {
  if (!IsShippedPagePath(page)) return std::nullopt;
  std::error_code error;
  const fs::path folder = fs::canonical(Application::StreamingAssetsPath(), error);
  if (error) return std::nullopt;
  fs::path file = fs::canonical(folder / page, error);
  if (error || !fs::is_regular_file(file, error)) return std::nullopt;
  // A link in the content folder may lead anywhere.
  if (std::mismatch(folder.begin(), folder.end(), file.begin(), file.end()).first != folder.end())
    return std::nullopt;
  return file;
}

// The file as the player's shell writes it, and as the pages write the game's data folder: with the home
// folder as `~`.
std::string AsWrittenFromHome(const fs::path& file) {
  const char* variable = std::getenv("HOME");
  std::error_code error;
  const fs::path home = fs::canonical(variable ? variable : "", error);
  if (error || home == home.root_path() ||
      std::mismatch(home.begin(), home.end(), file.begin(), file.end()).first != home.end())
    return file.string();
  return (fs::path("~") / file.lexically_relative(home)).string();
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
  const std::string_view rest = url.substr(url.find("//") + 2);
  const auto is_blank = [](unsigned char byte) { return byte <= ' ' || byte == 0x7f; };
  return !rest.empty() && rest.front() != '/' && std::ranges::none_of(rest, is_blank);
}

std::optional<std::string> BrowserAddress(std::string_view page) {
  if (IsWebAddress(page)) return std::string(page);
  const std::optional<fs::path> file = ShippedPageFile(page);
  return file ? std::optional(FileAddress(*file)) : std::nullopt;
}

std::optional<std::string> PageLocation(std::string_view page) {
  if (IsWebAddress(page)) return std::string(page);
  const std::optional<fs::path> file = ShippedPageFile(page);
  return file ? std::optional(AsWrittenFromHome(*file)) : std::nullopt;
}

bool OpenInBrowser(const std::string& url, std::function<void()> not_opened) {
  const std::optional<std::string> address = BrowserAddress(url);
  if (!address) {
    Console::Warning("Neither a web address nor a page of the game, so not opened: " + url);
    return false;
  }
#if defined(__linux__) && !defined(__ANDROID__)
  // The opener is started here rather than through SDL, which forks it away and so never hears how it ended.
  std::string why;
  if (std::optional<std::string> missing = WhyTheDesktopCannotOpen()) {
    why = std::move(*missing);
  } else {
    std::variant<pid_t, std::string> started = StartOpener(*address);
    if (const pid_t* pid = std::get_if<pid_t>(&started)) {
      StartRoutine(Owner::Forever(), WatchOpener(*pid, *address, std::move(not_opened)));
      return true;
    }
    why = std::get<std::string>(std::move(started));
  }
#else
  if (SDL_OpenURL(address->c_str()) == 0) return true;
  const std::string why = SDL_GetError();
#endif
  // An error, so that it reaches standard error in a release too: the player clicked and nothing opened.
  Console::Error("No browser could be started for " + *address + ": " + why);
  return false;
}

}  // namespace purlwick
