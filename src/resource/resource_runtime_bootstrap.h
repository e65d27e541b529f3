// Brings the App and Shared packages up at start-up, from what is on the device, and holds them for
// the run. With a server it then checks for updates in the background. Only the App package must be
// usable for the start-up to succeed.
#pragma once

#include <string>

#include "base/task.h"
#include "resource/hot_update/hot_update_state.h"

namespace purlwick {

class Package;
struct HotUpdateReleaseConfig;

enum class ResourceInitializationState { None, Initializing, Succeeded, Failed };
enum class ResourcePlayMode { Offline, Remote };

// One package's outcome is the snapshot that was published for it.
using ResourcePackageInitializationResult = HotUpdatePackageSnapshot;

struct ResourceInitializationResult {
  ResourceInitializationState State = ResourceInitializationState::None;
  ResourcePackageInitializationResult App;
  ResourcePackageInitializationResult Shared;
  std::string Error;

  bool Succeeded() const { return State == ResourceInitializationState::Succeeded; }
  bool SharedDegraded() const {
    return Shared.Availability == HotUpdateAvailability::Degraded ||
           Shared.Availability == HotUpdateAvailability::Failed;
  }
};

class ResourceRuntimeBootstrap {
 public:
  // Starts at once; callers during a run share its result. A failure is a result, and is logged.
  static CompletionSource<ResourceInitializationResult> InitializeAsync(CancellationToken token = {});

  // Gives the update check until 15 seconds after the Time::Realtime at which the loading page
  // began to wait. A version found later is staged, not activated.
  static Task<> WaitForLoadingPageRemoteCatalogAsync(double loadingPageWaitStartRealtime,
                                                     CancellationToken token = {});

  // Starts at once, and never activates. Gives false when there is no server to ask.
  static CompletionSource<bool> RefreshRemotePackagesAsync();

  // A downloaded version is good only once a start has loaded on it. Once the first screen is up, the
  // versions that this start began with are recorded as last known good.
  static void ConfirmStartupContent();
  // When the start failed to load: sets aside each downloaded version that it ran on, so that they are
  // never tried again and the next start uses the content the game ships, and says so. Gives whether there
  // was one, in which case the caller starts the game again.
  static bool SetAsideStartupContent(const std::string& why);
  // Content of a downloaded version in use that fails to load at any later moment (reported to AssetFaults)
  // sets that version aside too, and says so. The run must then start again on the content the game ships,
  // at the first moment that loses the player nothing.
  static bool MustStartAgain();

  static void Shutdown();

  static ResourceInitializationState State();
  static ResourcePlayMode PlayMode();
  // Each is null until a start-up run has made it.
  static const HotUpdateReleaseConfig* ReleaseConfig();
  static HotUpdateState* RuntimeState();
  static Package* GetPackage(HotUpdatePackageKind kind);
  static Package* AppPackage() { return GetPackage(HotUpdatePackageKind::App); }
  static Package* SharedPackage() { return GetPackage(HotUpdatePackageKind::Shared); }

  static std::string AppActiveVersion();
  static std::string SharedActiveVersion();
};

}  // namespace purlwick
