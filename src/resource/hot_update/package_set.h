// The App and Shared packages of one start-up run: brings each up from local content, switches its
// manifest, and publishes the outcome. The bootstrap owns it and lends it to the remote refresh.
#pragma once

#include "engine/packages/package.h"
#include "resource/hot_update/persistent_state.h"
#include "resource/hot_update/release_config.h"

namespace purlwick {

class PackageSet {
 public:
  PackageSet(HotUpdateReleaseConfig config, HotUpdateState& state)
      : config_(std::move(config)), state_(state) {}

  const HotUpdateReleaseConfig& Config() const { return config_; }

  // With a server the candidate and then the last known good version are tried before the built-in one.
  Task<HotUpdatePackageSnapshot> InitializeLocal(HotUpdatePackageKind kind, HotUpdatePersistentState stored,
                                                 CancellationToken token);

  // Publishes the package's new state on success, and nothing on failure.
  Task<HotUpdatePackageSnapshot> ActivateManifest(HotUpdatePackageKind kind, std::string version,
                                                  HotUpdateVersionSource source,
                                                  HotUpdateAvailability availability,
                                                  CancellationToken token = {});

  // Adds the built-in version to the snapshot, and gives what it published.
  HotUpdatePackageSnapshot Publish(HotUpdatePackageSnapshot snapshot);

 private:
  std::optional<RemoteOptions> RemoteOptionsFor(HotUpdatePackageKind kind) const;
  Task<HotUpdatePackageSnapshot> ActivateBestLocal(HotUpdatePackageKind kind, HotUpdatePersistentState stored,
                                                   CancellationToken token);

  const HotUpdateReleaseConfig config_;
  HotUpdateState& state_;
};

}  // namespace purlwick
