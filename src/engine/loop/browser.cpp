#include "engine/loop/browser.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/console.h"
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

// SDL hands an address to the desktop's xdg-open, and reports success whether or not that could start, so
// its absence is looked for first. Nothing when the desktop has it.
std::optional<std::string> WhyTheDesktopCannotOpen() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* path = std::getenv("PATH");
  for (std::string_view rest = path ? path : ""; !rest.empty();) {
    const std::string_view folder = rest.substr(0, rest.find(':'));
    rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
    if (!folder.empty() && access((fs::path(folder) / "xdg-open").c_str(), X_OK) == 0) return std::nullopt;
  }
  return "the desktop has no xdg-open to hand it to";
#else
  return std::nullopt;
#endif
}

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

bool OpenInBrowser(const std::string& url) {
  const std::optional<std::string> address = BrowserAddress(url);
  if (!address) {
    Console::Warning("Neither a web address nor a page of the game, so not opened: " + url);
    return false;
  }
  std::optional<std::string> why = WhyTheDesktopCannotOpen();
  if (!why && SDL_OpenURL(address->c_str()) == 0) return true;
  // An error, so that it reaches standard error in a release too: the player clicked and nothing opened.
  Console::Error("No browser could be started for " + *address + ": " + why.value_or(SDL_GetError()));
  return false;
}

}  // namespace purlwick
