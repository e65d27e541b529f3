// Introduces each kind of obstacle once, before the first level that holds it. The logic exists only during
// a level game; the static operations work at any time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/logic_manager.h"
#include "puzzle/rules/obstacle_kinds.h"

namespace purlwick {

class MvpLevelRuntime;

class ObstacleUILogic : public BaseLogic {
 public:
  using Kind = PurlwickObstaclePresentationKind;

  // Queues a popup for each kind not met before, and saves it as met at once. Does not start the queue.
  bool TryEnqueueObstacleTasks(const MvpLevelRuntime* runtime);
  bool HasPopPanelTasks(const MvpLevelRuntime* runtime) const { return !UnshownKinds(runtime).empty(); }
  std::optional<Kind> TryGetFirstUnshownObstacle(const MvpLevelRuntime* runtime) const;
  void CloseUI() override;

  // In the order of their numbers.
  static std::vector<Kind> UnshownKinds(const MvpLevelRuntime* runtime);
  static bool HasShownObstaclePresentation(Kind kind);
  static void MarkObstaclePresentationShown(Kind kind);
  static std::string GetObstaclePresentationStorageKey(Kind kind);
  // Empty for an unknown kind.
  static std::string_view GetObstaclePictureName(Kind kind);

 private:
  void EnqueueObstacleDialogTask(Kind kind);
};

}  // namespace purlwick
