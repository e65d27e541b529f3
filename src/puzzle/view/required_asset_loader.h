// Loads the board's templates once and keeps them for the run. Start-up asks early; the home screen and
// the level page join that load.
#pragma once

#include <functional>
#include <memory>

#include "base/task.h"
#include "puzzle/view/binder/template_set.h"

namespace purlwick {

enum class DevicePerformanceLevel;

class PurlwickRequiredAssetLoader {
 public:
  static constexpr int RequiredTemplateCount = 11;
  static constexpr double TaskTimeoutSeconds = 15;

  // The set is null when it did not load in full or in time; the next request then starts afresh.
  using Callback = std::function<void(std::shared_ptr<const BoardTemplateSet>)>;

  // Calls back once, perhaps during the call, unless the owner has gone. The callback may be empty.
  static void LoadPurlwickRequiredTemplateSet(Owner owner, Callback callback);
  // Ends with or without a set.
  static Task<> WaitForRequiredTemplateSet();
  static bool IsRequiredTemplateSetReady();
  static bool IsTemplateSetComplete(const BoardTemplateSet* set);
  static int GetTemplateLoadConcurrency(DevicePerformanceLevel level);

  // As in a fresh process.
  static void Reset();
};

}  // namespace purlwick
