// Introduces a booster at the level that unlocks it: a dialog, then a finger on its button. The logic exists
// only during a level game.
#pragma once

#include <string>
#include <vector>

#include "framework/core/logic_manager.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class GameUIPanelBase;
struct PurlwickToolDefinition;

class ItemUnlockedUILogic : public BaseLogic {
 public:
  // Whether any was queued. Does not start the queue.
  bool TryEnqueueTasksForLevel(int current_level_one_based, Ref<GameUIPanelBase> hud);
  // At the player's main-line level.
  bool HasPopPanelTasks() const;
  void CloseUI() override;

  // The boosters that are due at a level, whether introduced already or not.
  static std::vector<PurlwickToolDefinition> ResolveUnlockDefinitions(int current_level_one_based);
  static std::string ResolveContent(PurlwickToolKind kind);

 private:
  void EnqueueDialogTask(const PurlwickToolDefinition& tool, int priority);
  void EnqueueGuideTask(PurlwickToolKind kind, int priority, Ref<GameUIPanelBase> hud);
};

}  // namespace purlwick
