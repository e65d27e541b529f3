// The one table of saved-data managers, and their binding at start-up.
#pragma once

#include <functional>

#include "app/device/device_performance.h"
#include "base/task.h"

namespace purlwick {

class GameRegistry;

void AddDataManagers(GameRegistry& game);

class DataModelHelper {
 public:
  // Binds them in order, giving up the rest of a frame whenever its budget is spent.
  static Task<> InitModelsAsync(std::function<void()> on_init_finish);
  static float GetFrameBudgetMilliseconds(DevicePerformanceLevel level);
};

}  // namespace purlwick
