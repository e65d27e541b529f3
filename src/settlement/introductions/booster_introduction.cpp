/*
 * Finds the boosters that a level unlocks and queues two tasks for each one not yet presented: a
 * dialog, then a guide on the HUD button. Both tasks go into the shared task queue, with
 * priorities spaced so that each booster's pair stays together. Each task must be marked finished
 * on every path, including the ones where there is nothing to show. The shown flag is saved at
 * queueing time, except for the Light, whose flag waits for the end of its guide.
 */
#include "settlement/introductions/booster_introduction.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "engine/text/localization.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/game_ui_panel.h"
#include "settlement/introductions/introduction_views.h"

namespace purlwick {
namespace {

bool IsNew(const PurlwickToolDefinition& tool) {
  return !PurlwickToolConfig::HasShownUnlockPresentation(tool.Kind);
}

// As it is spelt in the booster's text keys.
std::string TermStem(PurlwickToolKind kind) {
  // The Light's stem differs from its kind's name, so the stem can't be derived from the kind.
  switch (kind) {
    case PurlwickToolKind::Magnet: return "magnet";
    case PurlwickToolKind::Claw: return "claw";
    case PurlwickToolKind::Shrinker: return "shrinker";
    case PurlwickToolKind::Light: return "hint";
    default: return {};
  }
}

}  // namespace

std::vector<PurlwickToolDefinition> ItemUnlockedUILogic::ResolveUnlockDefinitions(int level) {
  std::vector<PurlwickToolDefinition> due;
  for (const PurlwickToolDefinition& tool : PurlwickToolConfig::AllDefinitions()) {
    // The Light may be switched on for a player who is long past its level.
    const bool reached =
        tool.Kind == PurlwickToolKind::Light ? level >= tool.UnlockLevel() : level == tool.UnlockLevel();
    // Reaching the level is not enough: a booster that is not available is left out, and since it
    // is not marked as shown either, the Light can still come up at a later level.
    if (reached && PurlwickToolConfig::IsAvailable(tool.Kind)) due.push_back(tool);
  }
  return due;
}

std::string ItemUnlockedUILogic::ResolveContent(PurlwickToolKind kind) {
  const std::string stem = TermStem(kind);
  if (stem.empty()) {
    // The popup would then open with empty text; the task itself goes on.
    DebugUtility::LogWarning(Format("[ItemUnlockedUILogic] 未知道具类型，无法生成解锁文案：{0}", kind));
    return {};
  }
  return Localization::Get("main_tools_unlock", Localization::Get("item_" + stem)) + "\n" +
         Localization::Get("tools_" + stem + "_info");
}

// Uses the same two tests as the queueing below, but changes nothing, so it can be asked
// repeatedly.
bool ItemUnlockedUILogic::HasPopPanelTasks() const {
  return std::ranges::any_of(ResolveUnlockDefinitions(UserLevelDataModelManager::Instance().GetLevelId()),
                             IsNew);
}

// Two new boosters get the offsets 0 and 1 for the first pair, 2 and 3 for the second. An offset
// still at 0 means that nothing was queued.
bool ItemUnlockedUILogic::TryEnqueueTasksForLevel(int level, Ref<GameUIPanelBase> hud) {
  int offset = 0;
  for (const PurlwickToolDefinition& tool : ResolveUnlockDefinitions(level)) {
    if (!IsNew(tool)) continue;
    EnqueueDialogTask(tool, TaskNamePriorityConfig::TASK_PURLWICK_UNLOCK_DIALOG + offset);
    EnqueueGuideTask(tool.Kind, TaskNamePriorityConfig::TASK_PURLWICK_UNLOCK_GUIDE + offset + 1, hud);
    // Marked at once, so a second call for the same level does not queue the pair again. The Light
    // is marked by its guide instead, and is due again if that guide never finishes.
    if (tool.Kind != PurlwickToolKind::Light) PurlwickToolConfig::MarkUnlockPresentationShown(tool.Kind);
    offset += 2;
  }
  return offset > 0;
}

void ItemUnlockedUILogic::EnqueueDialogTask(const PurlwickToolDefinition& tool, int priority) {
  const auto open = [this, tool](const TaskItemPtr& task) {
    const auto data = std::make_shared<ItemUnlockedUIData>(task);
    data->PropId = tool.PropId;
    data->UnlockLevel = tool.UnlockLevel();
    data->ToolKind = tool.Kind;
    data->Content = ResolveContent(tool.Kind);
    const auto on_loaded = [task](UIPanelBase* popup) {
      // Without a popup nothing else here would finish the task.
      if (!popup) task->SetAsFinish();
    };
    UGUIManager::Instance().ShowUI(UIStringConfig::ITEM_UNLOCKED_UI, data, this, on_loaded, "come");
  };
  TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
      this, Format("{0}_{1}", TaskNameStringConfig::TASK_PURLWICK_UNLOCK_DIALOG, tool.Kind), priority,
      [] { return !UGUIManager::Instance().IsUIOpen(UIStringConfig::ITEM_UNLOCKED_UI); }, open));
}

void ItemUnlockedUILogic::EnqueueGuideTask(PurlwickToolKind kind, int priority, Ref<GameUIPanelBase> hud) {
  const auto point_at_button = [kind, hud](const TaskItemPtr& task) {
    // The HUD can be gone by the time the task runs, so it is checked again here and the task ends
    // without a guide.
    if (!hud) return task->SetAsFinish();
    hud->ShowToolGuide(kind, true, true, [kind, task] {
      if (kind == PurlwickToolKind::Light) PurlwickToolConfig::MarkUnlockPresentationShown(kind);
      task->SetAsFinish();
    });
  };
  TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
      this, Format("{0}_{1}", TaskNameStringConfig::TASK_PURLWICK_UNLOCK_GUIDE, kind), priority,
      [hud] { return static_cast<bool>(hud); }, point_at_button));
}

void ItemUnlockedUILogic::CloseUI() {
  UGUIManager& ui = UGUIManager::Instance();
  // Closes the dialog if it is open; queued tasks are left alone.
  if (ui.IsUIOpen(UIStringConfig::ITEM_UNLOCKED_UI)) ui.CloseUI(UIStringConfig::ITEM_UNLOCKED_UI, "out");
}

}  // namespace purlwick
