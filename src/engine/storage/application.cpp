/*
 * Keeps the application's paths, flags and URL handler in one object, built on first use, which
 * the static accessors read and write. Its defaults come from the environment and the executable's
 * location, and setters replace them. Quit and Relaunch only raise flags, which stay up until
 * Reset.
 */
#include "engine/storage/application.h"

#include <cstdlib>

namespace purlwick {
namespace {

namespace fs = std::filesystem;

fs::path UserDataFolder() {
  // The XDG rules say to ignore a relative path.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return fs::path(home) / ".local/share";
  return fs::temp_directory_path();
}

fs::path InstallFolder() {
  std::error_code ignored;
  // Two levels up from the resolved executable: /opt/game/bin/game gives /opt/game, hence
  // /opt/game/content. The error code keeps a failed lookup from throwing; the path is then empty.
  return fs::canonical("/proc/self/exe", ignored).parent_path().parent_path();
}

struct State {
  std::string version = PURLWICK_VERSION;
  fs::path persistent_data = UserDataFolder() / "purlwick";
  fs::path streaming_assets = InstallFolder() / "content";
  bool focused = true;
  bool quit_requested = false;
  bool relaunch_requested = false;
  Application::UrlOpener url_opener;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

const std::string& Application::Version() { return Current().version; }
void Application::SetVersion(std::string version) { Current().version = std::move(version); }

const fs::path& Application::PersistentDataPath() { return Current().persistent_data; }
void Application::SetPersistentDataPath(fs::path folder) { Current().persistent_data = std::move(folder); }

const fs::path& Application::StreamingAssetsPath() { return Current().streaming_assets; }
void Application::SetStreamingAssetsPath(fs::path folder) { Current().streaming_assets = std::move(folder); }

bool Application::IsFocused() { return Current().focused; }
void Application::SetFocused(bool focused) { Current().focused = focused; }

void Application::Quit() { Current().quit_requested = true; }
bool Application::IsQuitRequested() { return Current().quit_requested; }

void Application::Relaunch() { Current().relaunch_requested = true; }
bool Application::IsRelaunchRequested() { return Current().relaunch_requested; }

bool Application::OpenUrl(const std::string& url, std::function<void()> not_opened) {
  // Without an opener, not_opened is dropped uncalled, so false is the caller's only sign.
  return Current().url_opener && Current().url_opener(url, std::move(not_opened));
}

void Application::SetUrlOpener(UrlOpener opener) { Current().url_opener = std::move(opener); }

// A new State runs the default initialisers again, so the environment is read afresh; the opener
// and both request flags are dropped too.
void Application::Reset() { Current() = State{}; }

}  // namespace purlwick
