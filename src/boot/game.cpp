#include "boot/game.h"

#include "app/device/device_performance.h"
#include "app/legal_pages.h"
#include "base/console.h"
#include "base/files.h"
#include "base/random.h"
#include "base/scheduler.h"
#include "boot/launch_scene.h"
#include "boot/wiring.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/storage/application.h"
#include "engine/storage/stored_settings.h"
#include "engine/text/localization.h"
#include "platform/device/app_shortcuts.h"
#include "player/data_manager.h"
#include "resource/asset_service_runtime.h"

namespace purlwick {
namespace {

// Beside the saves: the programs as this machine's driver linked them.
constexpr const char* kProgramsFile = "programs.bin";

// When the game draws, the splash is decoded on a thread of its own while the window opens, and goes to the
// device's loader as soon as it is, to be set up while the game is made.
std::shared_ptr<Texture> Splash(const GameOptions& options) {
  std::shared_ptr<Texture> splash = ReadSplash();
  if (splash && (!options.headless || options.draw)) Texture::DecodeAhead(splash);
  return splash;
}

}  // namespace

Game::Game(const GameOptions& options)
    : host_(options.host),
      splash_(Splash(options)),
      engine_({.title = "Purlwick",
               .size = options.size,
               .headless = options.headless,
               .draw = options.draw,
               .programs = options.headless ? std::filesystem::path()
                                            : Application::PersistentDataPath() / kProgramsFile}) {
  Console::SetEcho(host_.Settings().debug ? Console::Echo::All : Console::Echo::Errors);
  Random::Global() = Random(options.seed);
  if (options.clock) WallClock::SetVirtual(*options.clock, VirtualOffset(options));
  LegalPages::privacy_policy_url = host_.Settings().privacyPolicyUrl;
  LegalPages::terms_url = host_.Settings().termsUrl;
  if (const auto icon = ReadFile(Application::StreamingAssetsPath() / "window_icon.png");
      icon && !options.headless) {
    engine_.SetWindowIcon(Bitmap::FromPng(*icon));
  }

  host_.Attach(engine_);
  RegisterGameComponents();
  ConnectLayers();
  BuildLaunchScene(host_.SplashRemoved(), std::move(splash_));
}

Game::~Game() {
  Scene::Clear();
  Scheduler::StopAll();
  DataManager::ReleaseAll();
  AssetServiceRuntime::Shutdown();
  ResetScreens();
  DisconnectLayers();
  DevicePerformanceManager::Reset();
  QuorvaneAppShortcutsBootstrap::Reset();
  StoredSettings::Reload();
  Localization::Reset();
  WallClock::UseDevice();
  Application::Reset();
}

}  // namespace purlwick
