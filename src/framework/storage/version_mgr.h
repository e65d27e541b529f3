// Remembers which app version ran last and which was installed first, and after an update runs the
// data migrations of the versions in between. Versions are numbers joined by dots.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "framework/core/singleton.h"

namespace purlwick {

class VersionMgr : public Singleton<VersionMgr> {
 public:
  // The first three parts of the application's version.
  static std::string GetCurrentVersion();
  // The previous launch's version until CheckAndUpdate has ended; empty on a first launch.
  static std::string GetPreVersionWithFallback();
  static bool IsNewInstallation();
  static bool IsNewVersion();
  // -1, 0 or 1. "1.2" is below "1.2.0". A text that is no version logs an error and gives 0.
  static int CompareVersions(std::string_view v1, std::string_view v2);

  // Once at start-up, when the player's data has been loaded.
  void CheckAndUpdate();

  // Empty until CheckAndUpdate has ended.
  const std::string& CurrentVersion() const { return current_version_; }
  bool IsNewInstallThisLaunch() const { return new_install_; }
  // Despite its name, also true when the first installed version equals `version`.
  bool IsFirstVersionLessThan(std::string_view version) const;
  bool IsCurrentVersionInstallPlayer() const;

  void OnInit() override;

 private:
  OrderedMap<std::string, std::function<void()>> migrations_;
  std::string current_version_;
  bool new_install_ = false;
};

}  // namespace purlwick
