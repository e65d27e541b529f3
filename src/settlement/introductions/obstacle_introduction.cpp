/*
 * Tests the board for each kind of obstacle in number order and queues a popup for each kind that
 * the player's record doesn't list yet. `UnshownKinds` is the common source for the query methods
 * and for the queueing, so they agree on what is new. Queueing also writes the kind to the record,
 * so asking again afterwards finds nothing new. The popup's texts are built later, when its task
 * runs, and a task that can't show a popup finishes itself.
 */
#include "settlement/introductions/obstacle_introduction.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "engine/text/localization.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/rules/level_runtime.h"
#include "settlement/introductions/introduction_views.h"

namespace purlwick {
namespace {

using Kind = PurlwickObstaclePresentationKind;

// In the order of the kinds' numbers, which start at 1.
constexpr std::string_view kPictureNames[] = {
    "Elevator",  "Arrowhole",  "Layer",      "Combinedholes", "lockedHoleAndKeys",
    "Tower",     "StarHole",   "FrozenHole", "Stone",         "Crates",
    "ColorPath", "SecretHole", "Gate",       "Rope",          "Bomb"};
// The loops and range checks below take their upper end from the picture table, so a new kind
// needs an entry here to be found at all.
constexpr int kKindCount = std::size(kPictureNames);

// `std::invoke` lets the test be a lambda, a function or a pointer to a member function. The
// models come as pointers and are dereferenced here.
bool Any(const auto& models, auto test) {
  return std::ranges::any_of(models, [&](const auto* model) { return std::invoke(test, *model); });
}

bool HasDispenser(const MvpLevelRuntime& board, DispenserType type) {
  return Any(board.Dispensers(),
             [type](const DispenserModel& dispenser) { return dispenser.Type() == type; });
}

bool IsArrowPiece(const PieceModel& piece) {
  // A piece that is bound to a direction but isn't a goal piece does not count as an arrow hole.
  return piece.IsGoalPiece() && piece.Constraint() != MovementConstraint::None;
}

// Asks the runtime models for most kinds, so the answer follows the board's present state: an
// inactive rope or a mystery that is no longer active does not count.
bool Holds(const MvpLevelRuntime& board, Kind kind) {
  const auto& pieces = board.Pieces();
  switch (kind) {
    case Kind::CardBox: return HasDispenser(board, DispenserType::CardBox);
    case Kind::ArrowHole: return Any(pieces, IsArrowPiece);
    case Kind::Layer: return Any(pieces, &PieceModel::HasInnerLayer);
    case Kind::CombinedHoles:
      // Either sign is enough: a piece that is marked as a member, or a group in the level's
      // config.
      return Any(pieces, &PieceModel::IsCombinedMember) || !board.Config().combinedGroups.empty();
    case Kind::LockedHoleAndKeys:
      // A key on a cat brings the introduction even when no piece has a lock.
      return Any(pieces, &PieceModel::HasLock) || Any(board.Cats(), &CatModel::HasKey);
    case Kind::Tower: return HasDispenser(board, DispenserType::Tower);
    case Kind::StarHole: return Any(pieces, &PieceModel::HasStar);
    case Kind::FrozenHole: return Any(pieces, &PieceModel::HasIce);
    case Kind::Stone: return Any(pieces, &PieceModel::IsObstaclePiece);
    case Kind::Crates: return Any(pieces, &PieceModel::IsCratePiece);
    case Kind::ColorFloor: return Any(board.EmptyCells(), &EmptyCellModel::IsColoredFloor);
    case Kind::MysteryBlock: return Any(pieces, &PieceModel::IsMysteryActive);
    case Kind::CatGates: return Any(pieces, &PieceModel::HasCatGates);
    case Kind::Ropes: return Any(board.Ropes(), &RopeModel::IsActive);
    case Kind::Bomb: return board.Bombs().HasBombs();
  }
  return false;
}

// Null for an unknown kind.
std::shared_ptr<ObstacleUIData> CreateUIData(Kind kind, TaskItemPtr task) {
  // The element's name is part of both text keys, so without it there is nothing to show.
  const std::string element(PurlwickAssetUtility::GetElementName(kind));
  if (element.empty()) {
    DebugUtility::LogWarning(Format("[ObstacleUILogic] 未知障碍类型，无法生成提示文案：{0}", kind));
    return nullptr;
  }
  const auto data = std::make_shared<ObstacleUIData>(std::move(task));
  data->kind = kind;
  data->Content = Localization::Get("main_new_element_1", Localization::Get("level_element_" + element));
  data->Tip = Localization::Get("level_element_" + element + "_info");
  data->PicName = ObstacleUILogic::GetObstaclePictureName(kind);
  return data;
}

}  // namespace

std::string_view ObstacleUILogic::GetObstaclePictureName(Kind kind) {
  const int number = static_cast<int>(kind);
  // Number 1 gives the first name and 15 the last; 0 and 16 fall outside and give an empty name,
  // with which the popup hides its picture.
  return number >= 1 && number <= kKindCount ? kPictureNames[number - 1] : "";
}

std::string ObstacleUILogic::GetObstaclePresentationStorageKey(Kind kind) {
  // The saved key is the kind's number as text, so renumbering the kinds would make old records
  // refer to others.
  return ToText(static_cast<int>(kind));
}

bool ObstacleUILogic::HasShownObstaclePresentation(Kind kind) {
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  // Without a record each kind counts as not shown.
  return record && std::ranges::count(record->PurlwickShownObstaclePresentations,
                                      GetObstaclePresentationStorageKey(kind));
}

void ObstacleUILogic::MarkObstaclePresentationShown(Kind kind) {
  LevelData* record = UserLevelDataModelManager::RecordOrNull();
  // Keeps the saved list free of duplicates and avoids a needless save. Without a record nothing
  // is remembered, so the kind stays new.
  if (!record || HasShownObstaclePresentation(kind)) return;
  record->PurlwickShownObstaclePresentations.push_back(GetObstaclePresentationStorageKey(kind));
  UserLevelDataModelManager::Instance().SaveData();
}

std::vector<Kind> ObstacleUILogic::UnshownKinds(const MvpLevelRuntime* runtime) {
  std::vector<Kind> kinds;
  // A null runtime ends the loop before its first step and gives an empty list.
  for (int number = 1; runtime && number <= kKindCount; ++number) {
    const auto kind = static_cast<Kind>(number);
    if (Holds(*runtime, kind) && !HasShownObstaclePresentation(kind)) kinds.push_back(kind);
  }
  return kinds;
}

std::optional<Kind> ObstacleUILogic::TryGetFirstUnshownObstacle(const MvpLevelRuntime* runtime) const {
  const std::vector<Kind> kinds = UnshownKinds(runtime);
  return kinds.empty() ? std::nullopt : std::optional(kinds.front());
}

bool ObstacleUILogic::TryEnqueueObstacleTasks(const MvpLevelRuntime* runtime) {
  // The list is complete before the first kind is marked, so the marking can't change what this
  // call queues.
  const std::vector<Kind> kinds = UnshownKinds(runtime);
  for (const Kind kind : kinds) {
    EnqueueObstacleDialogTask(kind);
    // Marked when queued, not when seen: a popup that never gets its turn is not offered again.
    MarkObstaclePresentationShown(kind);
  }
  return !kinds.empty();
}

void ObstacleUILogic::EnqueueObstacleDialogTask(Kind kind) {
  const auto open = [this, kind](const TaskItemPtr& task) {
    const auto data = CreateUIData(kind, task);
    // The task still has to finish when there is no text for the kind.
    if (!data) return task->SetAsFinish();
    const auto on_loaded = [task](UIPanelBase* popup) {
      // No popup was created that could finish the task.
      if (!popup) task->SetAsFinish();
    };
    UGUIManager::Instance().ShowUI(UIStringConfig::OBSTACLE_UI, data, this, on_loaded, "come");
  };
  // These tasks share one priority, and the condition holds a task back while another obstacle
  // popup is open.
  TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
      this, Format("{0}_{1}", TaskNameStringConfig::TASK_PURLWICK_OBSTACLE_DIALOG, kind),
      TaskNamePriorityConfig::TASK_PURLWICK_OBSTACLE_DIALOG,
      [] { return !UGUIManager::Instance().IsUIOpen(UIStringConfig::OBSTACLE_UI); }, open));
}

void ObstacleUILogic::CloseUI() {
  UGUIManager& ui = UGUIManager::Instance();
  if (ui.IsUIOpen(UIStringConfig::OBSTACLE_UI)) ui.CloseUI(UIStringConfig::OBSTACLE_UI, "out");
}

}  // namespace purlwick
