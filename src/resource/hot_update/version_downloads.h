// The downloads that a new version needs while it is not the active one. Each gives an error text,
// which is empty on success.
#pragma once

#include <memory>
#include <string>

#include "base/task.h"
#include "engine/packages/manifest.h"
#include "resource/hot_update/hot_update_state.h"

namespace purlwick {

// What the game cannot run without. Gives up after 15 seconds, since the loading page may be waiting.
Task<std::string> EnsureBuiltinSafetyBundles(HotUpdatePackageKind kind,
                                             std::shared_ptr<const Manifest> manifest);

// The automatic content, in the order of its priorities and without a time limit.
Task<std::string> DownloadStagedRemoteAutoBundles(HotUpdatePackageKind kind,
                                                  std::shared_ptr<const Manifest> manifest);

}  // namespace purlwick
