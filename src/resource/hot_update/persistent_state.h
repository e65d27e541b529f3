// What the hot update remembers between runs: the last known good version of each package.
#pragma once

#include <filesystem>
#include <string>

#include "base/record.h"
#include "resource/hot_update/hot_update_state.h"

namespace purlwick {

struct HotUpdatePersistentState {
  int schemaVersion = 1;
  std::string appVersion;
  std::string appPackageLastKnownGood;
  std::string sharedPackageLastKnownGood;
  PURLWICK_FIELDS(HotUpdatePersistentState, schemaVersion, appVersion, appPackageLastKnownGood,
                  sharedPackageLastKnownGood)

  std::string& LastKnownGood(HotUpdatePackageKind kind) {
    return kind == HotUpdatePackageKind::Shared ? sharedPackageLastKnownGood : appPackageLastKnownGood;
  }
};

class HotUpdatePersistentStateStore {
 public:
  static std::filesystem::path GetDefaultPath();

  // Never fails: a missing or damaged file gives the defaults, and a version that could not be
  // part of a file name is forgotten.
  static HotUpdatePersistentState Load(const std::filesystem::path& path = GetDefaultPath());
  // Both throw std::filesystem::filesystem_error.
  static void Save(const HotUpdatePersistentState& state,
                   const std::filesystem::path& path = GetDefaultPath());
  static void Delete(const std::filesystem::path& path = GetDefaultPath());
};

}  // namespace purlwick
