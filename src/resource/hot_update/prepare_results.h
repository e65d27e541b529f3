// How urgently downloadable content is asked for, and the answers.
#pragma once

#include <string>

#include "resource/hot_update/hot_update_state.h"

namespace purlwick {

enum class HotUpdateDownloadPriority { Background = 0, Interactive = 100 };

// None is the default code, so a result that nobody filled in holds it as well as a successful
// one; Succeeded tells the two apart.
enum class HotUpdatePrepareErrorCode {
  None,
  NotInitialized,
  PackageUnavailable,
  InvalidTarget,
  RemoteDisabled,
  InsufficientDiskSpace,
  DownloadFailed,
  RemoteCatalogMissing,
};

struct HotUpdatePrepareResult {
  HotUpdateTargetKey Target;
  bool Succeeded = false;
  HotUpdatePrepareErrorCode ErrorCode = HotUpdatePrepareErrorCode::None;
  std::string Error;

  // Fills the first two members by position, so reordering them changes what this builds.
  // ErrorCode and Error keep their defaults.
  static HotUpdatePrepareResult Success(HotUpdateTargetKey target) { return {std::move(target), true}; }
  static HotUpdatePrepareResult Failure(HotUpdateTargetKey target, HotUpdatePrepareErrorCode code,
                                        std::string error) {
    return {std::move(target), false, code, std::move(error)};
  }
};

// The feature's own Error can be set while FailedResource stays default, so read Succeeded before
// looking there.
struct HotUpdateFeaturePrepareResult {
  std::string FeatureId;
  bool Succeeded = false;
  HotUpdatePrepareResult FailedResource;  // all default when no resource is to blame
  std::string Error;
};

}  // namespace purlwick
