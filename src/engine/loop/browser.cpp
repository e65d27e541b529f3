#include "engine/loop/browser.h"

#include <SDL.h>

#include <algorithm>

#include "base/console.h"

namespace purlwick {

bool IsWebAddress(std::string_view url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
  const std::string_view rest = url.substr(url.find("//") + 2);
  const auto is_blank = [](unsigned char byte) { return byte <= ' ' || byte == 0x7f; };
  return !rest.empty() && rest.front() != '/' && std::ranges::none_of(rest, is_blank);
}

bool OpenInBrowser(const std::string& url) {
  if (!IsWebAddress(url)) {
    Console::Warning("Not a web address, so not opened: " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Console::Warning("No browser could be started for " + url);
  return false;
}

}  // namespace purlwick
