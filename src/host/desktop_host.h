// The desktop as a phone. Boot makes one before start-up and keeps it for the run: while it lives, it is the
// native SDK, the device's services and the source of the device facts.
//
//   DesktopHost host({.data_folder = data, .host_file = file});
//   Engine engine(...);
//   host.Attach(engine);
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/ref.h"
#include "host/ad_player.h"
#include "host/crash_reporter.h"
#include "host/data_folder_lock.h"
#include "host/desktop_device.h"
#include "host/desktop_notifications.h"
#include "host/desktop_sdk.h"
#include "host/host_settings.h"
#include "host/message_queue.h"
#include "host/request_log.h"
#include "host/sandbox_store.h"

namespace purlwick {

class Engine;
class HostScreens;

struct HostOptions {
  // Empty for the application's persistent data folder; otherwise it becomes that.
  std::filesystem::path data_folder{};
  // Laid over the shipped host.json, and `settings` over both.
  std::filesystem::path host_file{};
  Json settings = Json::Object();
  // The launcher shortcut that the game was started through.
  std::string shortcut{};
  // Off, the desktop's locale is not read and web addresses are only logged, so a run is the same everywhere.
  bool use_desktop = false;
};

// The settings that a host made with these options starts from: the shipped host file with the options' file
// and settings laid over it, and the languages that its SDK will answer filled in. Throws JsonError.
HostSettings StartingSettings(const HostOptions& options, UnreadableFile unreadable = UnreadableFile::Logged);

class DesktopHost : public Tracked {
 public:
  // Throws DataFolderInUse, having touched nothing in the folder, when another copy of the game holds it.
  explicit DesktopHost(const HostOptions& options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // From now on the host runs at the start of the engine's frames, draws its ads and dialogs over the scene,
  // and halts the game beneath them.
  void Attach(Engine& engine);
  // One frame's work, for whoever has no engine to attach.
  void Update(double seconds);

  const HostSettings& Settings() const { return settings_; }
  // Lays JSON over the settings while the game runs; changed A/B values are announced. Throws JsonError.
  void Change(const Json& settings);

  // A full-screen ad, the permission dialog or the store's confirmation card is up.
  bool IsCoveringGame() const { return ads_.Current() || notifications_.IsAsking() || store_.Asking(); }
  const RequestLog& Requests() const { return log_; }
  AdPlayer& Ads() { return ads_; }
  DesktopNotifications& Notifications() { return notifications_; }
  SandboxStore& Store() { return store_; }
  Signal<>& SplashRemoved() { return device_.SplashRemoved; }

 private:
  void ApplySettings();
  void Cover(bool covered);

  const bool use_desktop_;
  // Before anything that reads or writes the folder, and let go of after all of it.
  DataFolderLock folder_lock_;
  HostSettings settings_;
  RequestLog log_;
  MessageQueue messages_;
  AdPlayer ads_{settings_.ads, messages_};
  DesktopSdk sdk_{settings_, log_, messages_, ads_};
  DesktopDevice device_;
  DesktopCrashReporter crash_reporter_;
  DesktopNotifications notifications_;
  SandboxStore store_;
  double age_seconds_ = 0;

  // Used only within the engine's own frames.
  Engine* engine_ = nullptr;
  std::unique_ptr<HostScreens> screens_;
};

}  // namespace purlwick
