#include "host/desktop_host.h"

#include <csignal>

#include "base/time.h"
#include "engine/loop/engine.h"
#include "engine/scene/screen.h"
#include "engine/storage/application.h"
#include "engine/storage/device.h"
#include "framework/core/hooks.h"
#include "host/host_screens.h"

namespace purlwick {
namespace {

// The API level tells the game that the vibrator takes an amplitude.
constexpr const char* kOperatingSystem = "Linux (as Android API-34)";

const std::filesystem::path& UseDataFolder(const HostOptions& options) {
  // A write past a limit on the size of files (a quota, `ulimit -f`) fails, as one to a full disk does,
  // rather than ending the game as the system would by default; the game goes on without what it could not
  // save. A phone's system never sends it.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!options.data_folder.empty()) Application::SetPersistentDataPath(options.data_folder);
  return Application::PersistentDataPath();
}

NetworkReachability ToReachability(HostNetwork network) {
  if (network == HostNetwork::offline) return NetworkReachability::NotReachable;
  return network == HostNetwork::carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                                         : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void FillLanguages(HostSettings& settings, bool use_desktop) {
  if (settings.systemLanguage.empty()) settings.systemLanguage = use_desktop ? DesktopLanguage() : "en-US";
  if (settings.language.empty())
    settings.language = settings.systemLanguage.substr(0, settings.systemLanguage.find('-'));
}

}  // namespace

HostSettings StartingSettings(const HostOptions& options, UnreadableFile unreadable) {
  HostSettings settings;
  settings.OverlayFile(Application::StreamingAssetsPath() / "host.json", unreadable);
  if (!options.host_file.empty()) settings.OverlayFile(options.host_file, unreadable);
  settings.Overlay(options.settings);
  FillLanguages(settings, options.use_desktop);
  return settings;
}

DesktopHost::DesktopHost(const HostOptions& options)
    : use_desktop_(options.use_desktop),
      folder_lock_(UseDataFolder(options)),
      log_(Application::PersistentDataPath()),
      device_(log_, options.shortcut),
      notifications_(settings_, log_, Application::PersistentDataPath()),
      store_(settings_, log_, Application::PersistentDataPath()) {
  settings_ = StartingSettings(options);

  NativeServices::Current() = {.sdk = &sdk_,
                               .vibrator = &device_,
                               .activity = &device_,
                               .shortcuts = &device_,
                               .store = &store_,
                               .crash_reporter = &crash_reporter_,
                               .is_mobile = true};
  // With a window the engine has the real browser.
  if (!use_desktop_) {
    // Taken, as a phone's browser would take it.
    Application::SetUrlOpener([log = Bound(this, [this](const std::string& url) {
                                 log_.Append("openUrl", Json::Object({{"url", url}}));
                               })](const std::string& url, const std::function<void()>&) mutable {
      log(url);
      return true;
    });
  }
  ApplySettings();
}

DesktopHost::~DesktopHost() {
  if (!use_desktop_) Application::SetUrlOpener(nullptr);
  NativeServices::Current() = {};
  NativeNames::Configure("", {});
  FrameworkHooks::Current().push.service = nullptr;
  Device::Facts() = {};
  Screen::SetInsets({});
}

void DesktopHost::ApplySettings() {
  FillLanguages(settings_, use_desktop_);

  NativeServices::Current().is_debug = settings_.debug;
  NativeServices::Current().debug_unlock = settings_.debugUnlock;
  NativeServices::Current().boot_letter_shift = settings_.sdk.bootLetterShift;
  NativeNames::Configure(settings_.sdk.nameKey, settings_.sdk.names);
  FrameworkHooks::Current().push.service =
      settings_.notifications == PermissionPolicy::unavailable ? nullptr : &notifications_;

  DeviceFacts& facts = Device::Facts();
  facts.operating_system = kOperatingSystem;
  facts.system_language = settings_.systemLanguage;
  facts.system_memory_mb = settings_.memoryMb;
  facts.reachability = ToReachability(settings_.reachability);
  facts.free_storage_bytes.reset();
  if (settings_.freeDiskMb) facts.free_storage_bytes = int64_t{*settings_.freeDiskMb} * 1024 * 1024;

  const auto [left, top, right, bottom] = settings_.safeArea;
  Screen::SetInsets({left, top, right, bottom});
}

void DesktopHost::Change(const Json& settings) {
  const auto ab_values = [this] { return Json::Array({ToJson(settings_.ab), ToJson(settings_.abGroups)}); };
  const Json before = ab_values();
  settings_.Overlay(settings);
  ApplySettings();
  if (ab_values() != before) messages_.Post(ZuSdkConst::AbDataUpdated);
}

void DesktopHost::Attach(Engine& engine) {
  engine_ = &engine;
  screens_ = std::make_unique<HostScreens>(ads_, notifications_, store_);
  engine.frameStarted.Connect(this, [this] { Update(Time::UnscaledDeltaTime()); });
}

void DesktopHost::Update(double seconds) {
  ads_.Update(seconds);
  if (screens_) screens_->Refresh();

  // As on a phone, the game hears that an ad is up before it is halted, and of its end once it runs again.
  if (!IsCoveringGame()) Cover(false);
  messages_.Deliver();
  store_.Deliver();
  if (IsCoveringGame() && screens_ && !screens_->IsLoading()) Cover(true);

  notifications_.DeliverDue();
  age_seconds_ += seconds;
  if (settings_.lowMemoryAfterSeconds && age_seconds_ >= *settings_.lowMemoryAfterSeconds) {
    settings_.lowMemoryAfterSeconds.reset();
    Device::LowMemory().Emit();
  }
}

void DesktopHost::Cover(bool covered) {
  if (engine_) engine_->SetCovered(covered);
}

}  // namespace purlwick
